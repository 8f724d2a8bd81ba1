// The start-up scene: a splash while the services start, then the main menu. The service objects
// made here survive every later scene change.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "game/session/LoadSceneManager.h"
#include "game/session/SoundManager.h"
#include "scenes/game/GameScenes.h"
#include "scenes/game/LoadingBar.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/SettingsPanel.h"
#include "sdk/attribution/AttributionStarter.h"
#include "services/ads/AdController.h"
#include "services/ads/AdmobAds.h"
#include "services/ads/AdmobManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/DeviceSettingsManager.h"
#include "services/analytics/FbRemoteValues.h"
#include "services/analytics/GameRemoteEntries.h"
#include "services/analytics/KorvuAnalysisManager.h"
#include "services/analytics/KorvuRemoteConfig.h"
#include "services/analytics/KorvuSessionAnalyticsManager.h"
#include "services/analytics/TenjinSdkInitializer.h"
#include "services/net/CountryChecker.h"
#include "services/net/InternetCheck.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr const char* kSceneName = "Loader";

// The collapsible bottom banner (its gate opens on the first return from the background), and
// the top banner, which only the splash shows: the menu's and the game's top bars sit where it
// would be, so it goes when the next scene arrives.
void BuildSecondNetworkBanners(GameObject& services) {
    auto* collapsible = services.AddComponent<AdmobAds>();
    collapsible->testAds = false;
    collapsible->adUnitId = AdmobAds::ConfiguredAdUnitId();
    auto* top = services.AddComponent<AdmobManager>();
    top->InitilizedAdmob();
    Ref<AdmobManager> manager(top);
    World::Current().sceneLoaded.Add(
        [manager](Scene& scene) {
            if (manager && scene.name() != kSceneName) manager->DestroyBannerView();
        },
        manager);
}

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
    BuildSecondNetworkBanners(*services);
    // One watch for every scene: a second one would stack a second alert on the first.
    services->AddComponent<InternetCheck>();
    services->AddComponent<CountryCheck::CountryChecker>();  // asks once, at start-up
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
    // One centred column: the title pill (narrower on a portrait screen), the bar, its line.
    RectTransform* column = SafeBox("Splash Column", screen, 24);
    Stack(*column, LayoutAxis::Vertical, 28);
    RectTransform* glow = UiBox("Glow", column->transform(), {0.5f, 0.5f}, {}, {760, 280});
    glow->gameObject().AddComponent<LayoutElement>()->minWidth = 0;
    Card(*glow, palette::navy, 140, palette::gold.WithAlpha(0.6f), 6);
    LayoutGroup* lines = Stack(*glow, LayoutAxis::Vertical, 0, {60, 60, 50, 50});
    lines->expandChildrenAcross = true;
    Label(*UiBox("Title", glow->transform(), {0.5f, 0.5f}, {}, {640, 124}), "DOORKEEPER", 104,
          palette::gold, TextAnchor::MiddleCenter, 6)
        ->wrap = false;
    Label(*UiBox("Subtitle", glow->transform(), {0.5f, 0.5f}, {}, {640, 50}), "CASINO NIGHT", 40,
          palette::cream, TextAnchor::MiddleCenter, 3)
        ->wrap = false;
    RectTransform* bar = UiBox("Bar Row", column->transform(), {0.5f, 0.5f}, {}, {520, 26});
    bar->gameObject().AddComponent<LayoutElement>()->minWidth = 0;
    BuildLoadingBar(*bar, 520, 2.9f, bar->gameObject());
    Label(*UiBox("Loading", column->transform(), {0.5f, 0.5f}, {}, {520, 40}),
          "Opening the doors...", 28, palette::cream.WithAlpha(0.85f));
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
    return {kSceneName, BuildLoader};
}
