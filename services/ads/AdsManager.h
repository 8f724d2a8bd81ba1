#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "services/ads/OwnedCallback.h"

// The one entry point through which game code asks for advertisements, always naming a
// placement. Forwards to AdController after its own checks and runs the ad break, the
// count-down that opens the special-offer pop-up. Lives on an object that survives scenes.
class AdsManager : public engine::Behaviour {
public:
    static inline engine::Ref<AdsManager> instance;

    // Set in the scene: no ad is shown and rewarded requests complete at once.
    bool dispableAds = false;
    // Seconds left of the ad-break count-down.
    float adBreakTimerCheck = 0.0f;

    // The game's side of the ad break, registered by the game scene's controller and the
    // special-offer pop-up (this layer cannot see game code). Absent once their owner is gone.
    static inline OwnedCallback<bool()> isTutorial;
    static inline OwnedCallback<void()> openSpecialOffer;

    void Awake() override;

    // Runs onRewardComplete once, after the ad closed, only if the reward was earned.
    void ShowRewardedAd(const std::string& placement, std::function<void()> onRewardComplete = {});
    // onAdClosed runs 2.5 s of real time after the request, shown or not.
    void ShowInterstitialAd(const std::string& placement, std::function<void()> onAdClosed = {});
    bool IsInterstitialReady() const;
    // A full-screen ad of any format covers the game now.
    static bool IsFullscreenAdShowing();
    void LoadInterstitial();
    void ShowMRec(const std::string& placement);
    void HideMRec();
    void ShowMaxBanner(const std::string& placement);
    void HideMaxBanner();
    void RemoveAds();

    // The count-down as a timed sequence for the caller to run: `StartCoroutine(AdBreak())`.
    engine::Coroutine AdBreak();
    // The arming contract: the count-down starts over from the remote interval, the MRec goes,
    // and the sequence runs on `owner` (ending with it) when the interval is positive. One
    // count-down runs at a time: arming ends the one that ran.
    void ArmAdBreak(engine::Behaviour& owner);

private:
    static engine::Coroutine RunAdBreak(engine::Ref<AdsManager> facade);
    void StartCountdown(engine::Behaviour& owner);
    engine::Ref<engine::Behaviour> countdownOwner_;
    engine::CoroutineHandle countdown_;
    static engine::Coroutine AdClosedCallbackWithDelay(std::function<void()> onAdClosed);
    bool ControllerAvailableForViews() const;
};
