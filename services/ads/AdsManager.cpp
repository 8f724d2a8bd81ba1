/*
 * Stands between game code and AdController, checking that a controller exists before it forwards
 * a request. A rewarded request turns the controller's static events into a one-time callback. The
 * ad break counts down in one-second steps on a chosen component. At the end it opens the special
 * offer if an interstitial is ready and no tutorial is running; otherwise it starts another round
 * on this object, first requesting an interstitial if none was ready.
 */
#include "services/ads/AdsManager.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/ads/AdConstants.h"
#include "services/ads/AdController.h"
#include "services/ads/AdRemoteValues.h"

namespace {

AdController* Controller() {
    return AdController::instance.get();
}

// The handlers of one rewarded request. Whichever runs first (reward, skip or a failed display)
// removes all of them, so a later ad can never run this request's action.
struct PendingReward {
    engine::EventToken give;
    engine::EventToken cancel;
    engine::EventToken failed;

    void Drop() {
        AdController::gaveRewardMethod.Remove(give);
        AdController::cancelRewardedAdMethod.Remove(cancel);
        AdController::noRewardedVideoMethod.Remove(failed);
    }
};

}  // namespace

void AdsManager::Awake() {
    // A later copy destroys its own game object, so the first manager and its running count-down
    // stay in place.
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AdsManager::ShowRewardedAd(const std::string& placement,
                                std::function<void()> onRewardComplete) {
    AdController* controller = Controller();
    if (controller == nullptr || !controller->IsRewardedAdAvailable()) return;
    engine::Log::Info("========== Rewarded Ad Available ==========");
    if (dispableAds) {
        if (onRewardComplete) onRewardComplete();
        return;
    }
    // Each token exists only once its Add has returned, so the handlers share this record and read
    // the tokens when they run.
    auto pending = std::make_shared<PendingReward>();
    engine::Ref<engine::Object> owner(this);
    pending->give = AdController::gaveRewardMethod.Add(
        [pending, onRewardComplete] {
            if (onRewardComplete) onRewardComplete();
            pending->Drop();
        },
        owner);
    pending->cancel =
        AdController::cancelRewardedAdMethod.Add([pending] { pending->Drop(); }, owner);
    pending->failed =
        AdController::noRewardedVideoMethod.Add([pending] { pending->Drop(); }, owner);
    // The show call comes last, so an outcome reported during it already finds all three handlers.
    controller->ShowRewardedAd(placement);
}

void AdsManager::ShowInterstitialAd(const std::string& placement,
                                    std::function<void()> onAdClosed) {
    AdController* controller = Controller();
    if (controller == nullptr || !IsInterstitialReady()) return;
    // The delay starts with the request, not with the ad's closing, and runs even if dispableAds
    // then suppresses the ad. When no interstitial is ready, the method has already returned and
    // the callback does not run.
    if (onAdClosed) StartCoroutine(AdClosedCallbackWithDelay(std::move(onAdClosed)));
    if (!dispableAds) controller->ShowAd(AdType::INTERSTITIAL, placement);
}

bool AdsManager::IsInterstitialReady() const {
    AdController* controller = Controller();
    return controller != nullptr && controller->IsInterstitialAdAvailable();
}

bool AdsManager::IsFullscreenAdShowing() {
    return AdController::IsFullscreenAdShowing();
}

void AdsManager::LoadInterstitial() {
    if (AdController* controller = Controller()) controller->LoadAd(AdType::INTERSTITIAL);
}

bool AdsManager::ControllerAvailableForViews() const {
    // The view methods dereference Controller() without a test of their own and rely on this
    // check.
    return Controller() != nullptr && !dispableAds;
}

void AdsManager::ShowMRec(const std::string& placement) {
    if (ControllerAvailableForViews()) Controller()->ShowBannerAd(BannerAdTypes::NATIVE, placement);
}

void AdsManager::HideMRec() {
    if (ControllerAvailableForViews()) Controller()->HideMRec();
}

void AdsManager::ShowMaxBanner(const std::string& placement) {
    if (ControllerAvailableForViews()) Controller()->ShowBannerAd(BannerAdTypes::BANNER, placement);
}

void AdsManager::HideMaxBanner() {
    if (ControllerAvailableForViews()) Controller()->HideBanner();
}

void AdsManager::RemoveAds() {
    AdConstants::disableAds();
}

engine::Coroutine AdsManager::AdBreak() {
    // The sequence may run on another component, so it holds a checked reference to the manager
    // and ends if the manager is gone.
    return RunAdBreak(engine::Ref<AdsManager>(this));
}

void AdsManager::ArmAdBreak(engine::Behaviour& owner) {
    // Set before StartCountdown, which reads it: 60 gives sixty one-second steps, while 0 stops a
    // running count-down and starts none.
    adBreakTimerCheck = static_cast<float>(AdRemoteValues::timerAdDelay);
    HideMRec();
    StartCountdown(owner);
}

// Two count-downs would take two seconds off the one counter each second: the facade's
// re-armed one and the next game scene's, after a reload.
void AdsManager::StartCountdown(engine::Behaviour& owner) {
    // A coroutine is stopped through the component that started it, so the owner is kept beside
    // the handle.
    if (countdownOwner_) countdownOwner_->StopCoroutine(countdown_);
    countdownOwner_.Reset();
    if (adBreakTimerCheck <= 0.0f) return;
    countdownOwner_ = &owner;
    countdown_ = owner.StartCoroutine(AdBreak());
}

// Ends at 0 or below, so a counter set to a fraction cannot count on for ever.
engine::Coroutine AdsManager::RunAdBreak(engine::Ref<AdsManager> facade) {
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        if (!facade) co_return;
        facade->adBreakTimerCheck -= 1.0f;
        // From 2.5 the counter steps to 1.5, 0.5 and -0.5, ending on the third tick.
        if (facade->adBreakTimerCheck > 0.0f) continue;
        // Without this reset, the StartCountdown call below would stop the very coroutine it is
        // called from.
        facade->countdownOwner_.Reset();  // this one ends here
        if (facade->IsInterstitialReady()) {
            // Without the game scene's controller or the pop-up there is nothing to open.
            if (!isTutorial.IsSet()) co_return;
            if (!isTutorial()) {
                if (openSpecialOffer.IsSet()) openSpecialOffer();
                co_return;
            }
        } else {
            facade->LoadInterstitial();
        }
        // Reached during a tutorial or when no interstitial was ready. The interval is read again,
        // so a changed remote value applies to the next round, which runs on the manager and thus
        // survives a scene change.
        facade->adBreakTimerCheck = static_cast<float>(AdRemoteValues::timerAdDelay);
        facade->StartCountdown(*facade);
        co_return;
    }
}

engine::Coroutine AdsManager::AdClosedCallbackWithDelay(std::function<void()> onAdClosed) {
    // Real time keeps this wait running while game time is paused. The callback is taken by value
    // so that it lives in the coroutine across the wait.
    co_await engine::WaitForSecondsRealtime(2.5f);
    onAdClosed();
}
