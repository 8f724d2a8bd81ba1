// The main menu: the casino entrance seen from the street, the title, Play and settings, and the
// loading screen shown after Play while the game scene finishes loading.
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutElement.h"
#include "game/player/KeyBindingsApplier.h"
#include "game/session/MainMenu.h"
#include "game/session/Settings.h"
#include "scenes/game/GameScenes.h"
#include "scenes/game/LoadingBar.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/Venue.h"

using namespace engine;
using namespace scenekit;

namespace {

void BuildMenuCamera() {
    GameObject* eye = GameObject::Create("Menu Camera");
    eye->tag = "MainCamera";
    eye->transform().setPosition({-2.4f, 1.3f, -2.2f});
    // The position has to be set first, since LookAt works out the direction from where the camera
    // stands. The drift below moves only the position, so the view slides sideways without turning
    // back to this point.
    eye->transform().LookAt(Vector3{1.4f, 3.1f, 7.0f});
    eye->AddComponent<Camera>()->fieldOfView = 62.0f;
    // A slow drift along the carpet keeps the scene alive behind the menu.
    Tween::Move(eye->transform(), {-1.4f, 1.4f, -1.4f}, 9.0f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .SetLink(*eye);
}

// Built complete and then switched off. The bar's tween is linked to this root and pauses while it
// is disabled, so the fill waits for the root to be activated instead of running out behind the
// menu.
GameObject* BuildLoadingScreen(Transform& screen) {
    RectTransform* root = FullScreen("Loading Screen", screen);
    // As a raycast target the backdrop takes the presses that would otherwise reach the menu's
    // buttons beneath it.
    Card(*root, palette::night, 0)->raycastTarget = true;
    RectTransform* column = SafeBox("Column", root->transform(), 24);
    Stack(*column, LayoutAxis::Vertical, 24);
    Label(*UiBox("Title", column->transform(), {0.5f, 0.5f}, {}, {900, 110}), "DOORKEEPER", 84,
          palette::gold, TextAnchor::MiddleCenter, 5)
        ->wrap = false;
    Label(*UiBox("Line", column->transform(), {0.5f, 0.5f}, {}, {900, 50}),
          "Your shift starts now...", 34, palette::cream);
    RectTransform* bar = UiBox("Bar Row", column->transform(), {0.5f, 0.5f}, {}, {480, 26});
    bar->gameObject().AddComponent<LayoutElement>()->minWidth = 0;
    // Sharing the menu's own delay keeps the two in step: change kSwitchDelay and the bar's
    // running time follows.
    BuildLoadingBar(*bar, 480, MainMenu::kSwitchDelay, root->gameObject());
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

// The title plate and the settings button share the top row: the plate gives way on a narrow
// screen, the button keeps its size.
void BuildTitleRow(Transform& safe) {
    RectTransform* row = UiBox("Top Row", safe, {0.5f, 1}, {}, {0, 180});
    // Anchored to both top corners, the row's width of 0 means no difference from the safe area's
    // width, and the top pivot makes its 180 of height hang downward from the edge.
    row->SetAnchors({0, 1}, {1, 1});
    row->pivot = {0.5f, 1};
    LayoutGroup* group =
        Stack(*row, LayoutAxis::Horizontal, 16, {24, 24, 24, 0}, TextAnchor::UpperLeft);
    // The children keep the heights they were made with, 180 for the plate and 92 for the button,
    // instead of being sized by the row.
    group->controlChildHeight = false;
    RectTransform* plate = UiBox("Title Plate", row->transform(), {0, 1}, {}, {640, 180});
    auto* give = plate->gameObject().AddComponent<LayoutElement>();
    // A minimum of 0 lets the plate shrink. On a row 700 wide, 48 of padding, two gaps of 16 and
    // the 92 button leave it 528. With no flexible width it takes no share of spare room on a wide
    // screen.
    give->minWidth = 0;
    give->flexibleWidth = 0;
    Card(*plate, palette::navy.WithAlpha(0.92f), 40, palette::gold, 6);
    LayoutGroup* lines = Stack(*plate, LayoutAxis::Vertical, 0, {24, 24, 22, 22});
    lines->expandChildrenAcross = true;
    Label(*UiBox("Title", plate->transform(), {0.5f, 0.5f}, {}, {600, 100}), "DOORKEEPER", 84,
          palette::gold, TextAnchor::MiddleCenter, 6)
        ->wrap = false;
    Label(*UiBox("Subtitle", plate->transform(), {0.5f, 0.5f}, {}, {600, 44}),
          "Who gets into the casino tonight?", 32, palette::cream, TextAnchor::MiddleCenter, 2);
    RectTransform* spacer = UiBox("Spacer", row->transform(), {0, 1}, {}, {0, 10});
    // The one flexible child here: it soaks up the spare width and so pushes the settings button
    // to the right edge.
    spacer->gameObject().AddComponent<LayoutElement>()->flexibleWidth = 1;
    Button* settings = RoundButton(row->transform(), "Settings Button", "", "icons/settings",
                                   {0, 1}, {}, 92, palette::navy);
    settings->onClick.Add([] { Settings::OpenPanel(); });
}

void BuildMenu() {
    // Comes before the clip and icon requests further down, which need the loaders in place.
    RegisterAssetLoaders();
    BuildVenue();
    BuildMenuCamera();

    GameObject* canvas = ScreenCanvas("Menu", 10);
    Transform& screen = canvas->transform();
    Transform& safe = SafeBox("Safe Area", screen, 16)->transform();
    BuildTitleRow(safe);

    auto* menu = canvas->AddComponent<MainMenu>();
    menu->playButton = LoadClip("sounds/game/play_button");
    Ref<MainMenu> self(menu);
    Button* play =
        WideButton(safe, "Play Button", "PLAY", {0, 0}, {210, 90}, {380, 120}, palette::green, 64);
    play->onClick.Add([self] { self->PlayButton(); }, self);
    // Each leg lasts 0.7 s, so a full pulse takes 1.4 s; at its peak the 380 by 120 button
    // measures about 403 by 127.
    Tween::Scale(play->transform(), 1.06f, 0.7f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .SetLink(play->gameObject());
    // Parented to the canvas and not to the safe area, so the backdrop also covers the screen's
    // margins. It is made after the other children because later siblings draw on top.
    menu->loadingScreen = BuildLoadingScreen(screen);
    GameObject::Create("Key Bindings")->AddComponent<KeyBindingsApplier>();
}

}  // namespace

// Pairs the scene's name with its build function; nothing is created until that function is
// called.
SceneEntry MainMenuSceneEntry() {
    return {"MainMenu", BuildMenu};
}
