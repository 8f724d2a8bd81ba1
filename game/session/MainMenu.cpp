/*
 * Start begins an asynchronous load of the game scene and holds back its activation; PlayButton
 * releases it after a fixed delay. The load operation is the state they share. A stored
 * first-press mark decides whether a press may bring an interstitial, and the banner lasts as long
 * as the menu.
 */
#include "game/session/MainMenu.h"

#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "game/session/SoundManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/Placement.h"
#include "services/analytics/FBAnalytics.h"
#include "services/analytics/FbRemoteValues.h"

namespace {

// Set at the first press ever, so that the very first Play never brings an interstitial.
constexpr const char* kFirstPressKey = "FirstTimePlayButtonInter";

}  // namespace

void MainMenu::Start() {
    if (SoundManager::instance)
        SoundManager::PlayMusic(SoundManager::instance->musicAudioClip.get());
    FBAnalytics::CustomEvent("MainMenu");
    if (AdsManager::instance) AdsManager::instance->ShowMaxBanner(Placement::Banner);
    sceneLoadOperation = engine::SceneManager::LoadSceneAsync(kGameSceneIndex);
    // Held back at once, so a load that finishes early cannot take the menu away before Play is
    // pressed.
    if (sceneLoadOperation) sceneLoadOperation->allowSceneActivation = false;
}

void MainMenu::OnDestroy() {
    if (AdsManager::instance) AdsManager::instance->HideMaxBanner();
}

void MainMenu::PlayButton() {
    SoundManager::PlaySfx(playButton.get());
    if (FbRemoteValues::loadingMredAd && AdsManager::instance)
        AdsManager::instance->ShowMRec(Placement::LoadingMRec);
    FBAnalytics::CustomEvent("Play_btn_Clk");
    if (loadingScreen) loadingScreen->SetActive(true);
    // The mark is read before it is written below. The first press reads 0 and skips the
    // interstitial; later presses read 1 and depend on the remote switch.
    if (engine::Prefs::GetInt(kFirstPressKey, 0) == 1 && FbRemoteValues::interPlayButtonAd &&
        AdsManager::instance)
        AdsManager::instance->ShowInterstitialAd(Placement::PlayButtonInterstitial);
    engine::Prefs::SetInt(kFirstPressKey, 1);
    // The delayed call keeps its own share of the operation, so it does not need this menu to be
    // alive.
    std::shared_ptr<engine::AsyncOperation> load = sceneLoadOperation;
    engine::Tween::DelayedCall(kSwitchDelay, [load] {
        if (load) load->allowSceneActivation = true;
    });
}
