// The start-up scene: a splash while the services start, then the main menu. The service objects
// made here survive every later scene change.
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/session/LoadSceneManager.h"
#include "game/session/SoundManager.h"
#include "scenes/game/GameScenes.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/SettingsPanel.h"
#include "sdk/attribution/AttributionStarter.h"
#include "services/ads/AdController.h"
#include "services/ads/AdsManager.h"
#include "services/ads/DeviceSettingsManager.h"
#include "services/analytics/FbRemoteValues.h"
#include "services/analytics/GameRemoteEntries.h"
#include "services/analytics/KorvuAnalysisManager.h"
#include "services/analytics/KorvuRemoteConfig.h"
#include "services/analytics/KorvuSessionAnalyticsManager.h"
#include "services/analytics/TenjinSdkInitializer.h"

using namespace engine;
using namespace scenekit;

namespace {

void BuildServices() {
    GameObject* services = GameObject::Create("Services");
    auto* controller = services->AddComponent<AdController>();
    // Pop-up cards sit in the middle of the screen with their buttons; the medium rectangle
    // shown on top of them goes beside the card, not over its buttons.
    controller->NativeBannerPos = sdk::ads::AdViewPosition::CenterLeft;
    services->AddComponent<DeviceSettingsManager>();
    auto* analytics = services->AddComponent<KorvuAnalysisManager>();
    analytics->adController = controller;
    auto* remoteValues = services->AddComponent<FbRemoteValues>();
    auto* appOpenValues = services->AddComponent<KorvuRemoteConfig>();
    GameRemoteEntries::AddTo(*analytics, *remoteValues, *appOpenValues);
    analytics->OnFirebaseInitialized.Add([manager = engine::Ref<KorvuAnalysisManager>(analytics)] {
        if (manager) manager->FetchFireBase();  // one fetch per launch
    });
    services->AddComponent<TenjinSdkInitializer>();
    services->AddComponent<sdk::AttributionStarter>();
    services->AddComponent<KorvuSessionAnalyticsManager>();
    services->AddComponent<AdsManager>();
}

AudioSource* Channel(GameObject& owner, const char* name) {
    GameObject* object = GameObject::Create(name, &owner.transform());
    return object->AddComponent<AudioSource>();
}

void BuildSoundManager() {
    GameObject* object = GameObject::Create("SoundManager");
    auto* sound = object->AddComponent<SoundManager>();
    sound->musicAudioSource = Channel(*object, "Music");
    sound->musicAudioSource->volume = 0.55f;
    sound->sfxAudioSource = Channel(*object, "Effects");
    sound->voiceOverAudioSource = Channel(*object, "Voice");
    sound->menuMusic = LoadClip("music/lounge_loop");
    sound->buttonclick = LoadClip("sounds/game/ui_click");
    sound->backbuttonclick = LoadClip("sounds/game/ui_back");
    sound->win = LoadClip("sounds/game/win");
    sound->fail = LoadClip("sounds/game/fail");
    sound->grab = LoadClip("sounds/game/grab");
    sound->drop = LoadClip("sounds/game/drop");
}

void BuildSplash() {
    GameObject* eye = GameObject::Create("Splash Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = palette::night;

    Transform& screen = ScreenCanvas("Splash", 0)->transform();
    Card(*FullScreen("Backdrop", screen), palette::night, 0);
    RectTransform* glow = UiBox("Glow", screen, {0.5f, 0.5f}, {0, 60}, {760, 300});
    Card(*glow, palette::navy, 150, palette::gold.WithAlpha(0.6f), 6);
    Label(*UiBox("Title", screen, {0.5f, 0.5f}, {0, 96}, {900, 130}), "DOORKEEPER", 104,
          palette::gold, TextAnchor::MiddleCenter, 6);
    Label(*UiBox("Subtitle", screen, {0.5f, 0.5f}, {0, 8}, {900, 50}), "CASINO NIGHT", 40,
          palette::cream, TextAnchor::MiddleCenter, 3);

    RectTransform* bar = UiBox("Loading Bar", screen, {0.5f, 0.0f}, {0, 130}, {520, 26});
    Card(*bar, palette::ink.WithAlpha(0.8f), 13, palette::gold, 3);
    RectTransform* fill = UiBox("Fill", bar->transform(), {0.5f, 0.5f}, {0, 0}, {514, 20});
    Image* fillImage = Card(*fill, palette::crimson, 10);
    fillImage->type = ImageType::Filled;
    fillImage->setFillAmount(0.0f);
    Ref<Image> target(fillImage);
    Tween::To([target] { return target ? target->fillAmount() : 0.0f; },
              [target](float value) {
                  if (target) target->setFillAmount(value);
              },
              1.0f, 2.9f, target);
    Label(*UiBox("Loading", screen, {0.5f, 0.0f}, {0, 80}, {520, 40}), "Opening the doors...", 28,
          palette::cream.WithAlpha(0.85f));
}

void BuildLoader() {
    RegisterAssetLoaders();
    BuildServices();
    BuildSoundManager();
    BuildSettingsPanel();
    BuildSplash();
    GameObject::Create("Loader")->AddComponent<LoadSceneManager>();
}

}  // namespace

SceneEntry LoaderSceneEntry() {
    return {"Loader", BuildLoader};
}
