// The main menu: the casino entrance seen from the street, the title, Play and settings, and the
// loading screen shown after Play while the game scene finishes loading.
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/session/MainMenu.h"
#include "game/session/Settings.h"
#include "scenes/game/GameScenes.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/Venue.h"

using namespace engine;
using namespace scenekit;

namespace {

void BuildMenuCamera() {
    GameObject* eye = GameObject::Create("Menu Camera");
    eye->tag = "MainCamera";
    eye->transform().setPosition({-2.4f, 1.3f, -2.2f});
    eye->transform().LookAt(Vector3{1.4f, 3.1f, 7.0f});
    eye->AddComponent<Camera>()->fieldOfView = 62.0f;
    // A slow drift along the carpet keeps the scene alive behind the menu.
    Tween::Move(eye->transform(), {-1.4f, 1.4f, -1.4f}, 9.0f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .SetLink(*eye);
}

GameObject* BuildLoadingScreen(Transform& screen) {
    RectTransform* root = FullScreen("Loading Screen", screen);
    Card(*root, palette::night, 0)->raycastTarget = true;
    Label(*UiBox("Title", root->transform(), {0.5f, 0.5f}, {0, 60}, {900, 110}), "DOORKEEPER", 84,
          palette::gold, TextAnchor::MiddleCenter, 5);
    Label(*UiBox("Line", root->transform(), {0.5f, 0.5f}, {0, -30}, {900, 50}),
          "Your shift starts now...", 34, palette::cream);
    RectTransform* bar = UiBox("Bar", root->transform(), {0.5f, 0.5f}, {0, -110}, {480, 24});
    Card(*bar, palette::ink, 12, palette::gold, 3);
    RectTransform* fill = UiBox("Fill", bar->transform(), {0.5f, 0.5f}, {0, 0}, {474, 18});
    Image* fillImage = Card(*fill, palette::crimson, 9);
    fillImage->type = ImageType::Filled;
    fillImage->setFillAmount(0.0f);
    Ref<Image> target(fillImage);
    Tween::To([target] { return target ? target->fillAmount() : 0.0f; },
              [target](float value) {
                  if (target) target->setFillAmount(value);
              },
              1.0f, MainMenu::kSwitchDelay, target)
        .SetLink(root->gameObject(), LinkBehaviour::PauseOnDisable);
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

void BuildMenu() {
    RegisterAssetLoaders();
    BuildVenue();
    BuildMenuCamera();

    GameObject* canvas = ScreenCanvas("Menu", 10);
    Transform& screen = canvas->transform();
    RectTransform* plate = UiBox("Title Plate", screen, {0, 1}, {40, -40}, {640, 180});
    Card(*plate, palette::navy.WithAlpha(0.92f), 40, palette::gold, 6);
    Label(*UiBox("Title", plate->transform(), {0.5f, 0.5f}, {0, 22}, {620, 110}), "DOORKEEPER", 84,
          palette::gold, TextAnchor::MiddleCenter, 6);
    Label(*UiBox("Subtitle", plate->transform(), {0.5f, 0.5f}, {0, -52}, {620, 44}),
          "Who gets into the casino tonight?", 32, palette::cream, TextAnchor::MiddleCenter, 2);

    auto* menu = canvas->AddComponent<MainMenu>();
    menu->playButton = LoadClip("sounds/game/play_button");
    Ref<MainMenu> self(menu);
    Button* play = WideButton(screen, "Play Button", "PLAY", {0, 0}, {170, 120}, {380, 120},
                              palette::green, 64);
    play->onClick.Add([self] { self->PlayButton(); }, self);
    Tween::Scale(play->transform(), 1.06f, 0.7f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .SetLink(play->gameObject());
    Button* settings = RoundButton(screen, "Settings Button", "", "icons/settings", {1, 1},
                                   {-70, -70}, 92, palette::navy);
    settings->onClick.Add([] { Settings::OpenPanel(); });
    menu->loadingScreen = BuildLoadingScreen(screen);
}

}  // namespace

SceneEntry MainMenuSceneEntry() {
    return {"MainMenu", BuildMenu};
}
