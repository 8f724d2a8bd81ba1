#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "sdk/ads/AdCallbacks.h"
#include "sdk/ads/AdTypes.h"
#include "services/ads/AdTypes.h"

namespace engine {
class AlertDialog;
}

// The one component that talks to the ad mediation SDK: starts it, owns one ad unit per format,
// loads each format and retries failed loads with a doubling back-off, keeps the spacing between
// full-screen ads, shows ads on request, turns the SDK's callbacks into the reward decision and
// reports revenue. Game code reaches it only through AdsManager.
class AdController : public engine::Behaviour {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static inline engine::Ref<AdController> instance;
    // The registered controller, or null with an error line.
    static AdController* Instance();

    // [SECTION] scene settings
    AdStatus adStatus = AdStatus::Live;
    bool isSmartBanner = false;
    bool isAdaptiveBanner = false;
    bool showBannerOnIntialization = true;
    bool shouldHaveBannerBg = false;
    sdk::ads::BannerPosition bannerPosition = sdk::ads::BannerPosition::BottomCenter;
    sdk::ads::AdViewPosition NativeBannerPos = sdk::ads::AdViewPosition::Centered;
    bool shouldResetIntersititialTimeOnReward = false;
    bool dontDestroyOnLoad = true;

    // Read from config/ads.json when the controller is created; empty switches a format off.
    std::string sdkKey;
    std::string bannerAdUnitId;
    std::string mrecAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string appOpenAdUnitId;

    // [SECTION] runtime state
    bool isSdkInitialized = false;
    bool showMaxOpenAdOnSplashSecondTime = false;
    int bannerRetryAttempt = 0;
    int mRecRetryAttempt = 0;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int appOpenRetryAttempt = 0;
    TimePoint currentTime_Interstitial{};
    TimePoint currentTime_Rewarded{};
    TimePoint currentTime_AppOpenAd{};
    bool isBannerAdShowing = false;
    bool isMRECBannerAdShowing = false;
    bool isBannerAdisbeingLoaded = false;
    bool isMRECBannerAdisbeingLoaded = false;
    bool isInterstitialAdisbeingLoaded = false;
    bool isRewardedAdisbeingLoaded = false;
    bool isAppOpenAdisbeingLoaded = false;
    std::shared_ptr<engine::AlertDialog> alert;  // the "Try Later" alert while it is open

    // [SECTION] static events
    static inline engine::Event<> gaveRewardMethod;
    static inline engine::Event<> cancelRewardedAdMethod;
    static inline engine::Event<> noRewardedVideoMethod;
    static inline engine::Event<> maxSdkInitializationAddition;
    static inline engine::Event<> reviewDialogMethod;
    static inline engine::Event<bool> updateGameSoundMethod;
    static inline engine::Event<const std::map<std::string, std::string>&>
        onFirebaseRemoteConfigSuccess;

    // [SECTION] lifecycle
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // [SECTION] operations
    void StartAdController();
    void ShowAd(AdType type, const std::string& placement);
    void LoadAd(AdType type);
    void ShowBannerAd(BannerAdTypes type, const std::string& placement);
    void HideBannerAd(BannerAdTypes type);
    void DestroyBannerAd(BannerAdTypes type);
    void PromptRateMenu(int ratePopUp);
    void OnFirebaseCompleteFetching(const std::map<std::string, std::string>& values);
    // An interstitial, rewarded or app-open ad covers the screen now.
    static bool IsFullscreenAdShowing();

    // [SECTION] interstitial
    bool IsInterstitialAdAvailable() const;
    void LoadInterstitial();
    void ShowInterstitial(const std::string& placement);

    // [SECTION] rewarded
    bool IsRewardedAdAvailable() const;
    void LoadRewardedAd();
    void ShowRewardedAd(const std::string& placement);

    // [SECTION] banner and MRec
    void ShowBanner(const std::string& placement);
    void HideBanner();
    void LoadBanner();
    void ShowMRec(const std::string& placement);
    void HideMRec();

    // [SECTION] app-open
    void ShowAppLovinAppOpen(const std::string& placement);
    bool IsAppOpenAdAvailable() const;

    // Seconds before the next attempt after `attempt` failed loads in a row: 2, 4, ... 64.
    static float RetryDelay(int attempt);

private:
    void OnSdkInitialized();
    void SetUpInterstitial();
    void SetUpRewarded();
    void SetUpBanner();
    void SetUpMRec();
    void SetUpAppOpen();
    bool IsInterstitialReadyToLoad() const;
    bool IsRewardedReadyToLoad() const;
    bool IsBannerReadyToLoad() const;
    bool IsMRecReadyToLoad() const;
    bool IsAppOpenReadyToLoad() const;

    void OnInterstitialLoadFailed(const sdk::ads::ErrorInfo& error);
    void OnInterstitialHidden();
    void OnRewardedLoaded();
    void OnRewardedLoadFailed(const sdk::ads::ErrorInfo& error);
    void OnRewardedDisplayFailed(const sdk::ads::ErrorInfo& error);
    void OnRewardedHidden();
    void DecideReward();
    void NoAdAvailable();
    void OnBannerLoaded();
    void OnBannerLoadFailed(const sdk::ads::ErrorInfo& error);
    void OnMRecLoaded();
    void OnMRecLoadFailed(const sdk::ads::ErrorInfo& error);
    void OnAppOpenLoaded();
    void OnAppOpenLoadFailed();
    void OnAppOpenHidden();
    void SubscribeView(sdk::ads::ViewCallbacks& events, void (AdController::*loaded)(),
                       void (AdController::*failed)(const sdk::ads::ErrorInfo& error),
                       const char* clickedLine, const char* revenueLine);
    void RequestAppOpenAd();
    // `fullscreen`: the impression also marks the next return to the foreground as the ad's.
    void ReportRevenue(const char* message, const sdk::ads::AdInfo& ad, bool fullscreen);
    void UpdateGameSound(bool soundOn);
    bool SecondsPassedSince(TimePoint since, int seconds) const;

    engine::Tween resetRewardedAdisbeingLoaded_;
    bool mrecSetUp_ = false;
};
