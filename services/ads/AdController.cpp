/*
 * Runs banner, MRec, interstitial, rewarded and app-open ads through the Mediation SDK from one
 * shared controller. Awake claims the instance and reads the unit ids, StartAdController starts
 * the SDK, and OnSdkInitialized sets up the formats, whose callbacks then drive the rest.
 * Interstitial and rewarded ads go round a loop of load, show, hidden and load again, with failed
 * loads retried after RetryDelay. Flags in AdConstants link the callbacks: sawRewarded decides the
 * payout, and IsAdWasShowing keeps an app-open ad from directly following another ad.
 */
#include "services/ads/AdController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Alert.h"
#include "sdk/ads/Mediation.h"
#include "sdk/core/SdkConfig.h"
#include "services/ads/AdConstants.h"
#include "services/ads/AdRemoteValues.h"
#include "services/ads/AdReports.h"
#include "services/ads/DeviceSettingsManager.h"
#include "services/ads/InappReviewManager.h"
#include "services/ads/Placement.h"

using sdk::ads::AdInfo;
using sdk::ads::ErrorInfo;
using sdk::ads::Mediation;

namespace {

std::string ConfigUnit(const char* format) {
    // The format name completes a path in the "ads" configuration: "banner" reads
    // "/mediation/adUnits/banner".
    return sdk::SdkConfig::String("ads", std::string("/mediation/adUnits/") + format);
}

}  // namespace

// [SECTION] creation and start-up

AdController* AdController::Instance() {
    // A missing instance is logged but null is still returned, so callers have to check the
    // result.
    if (!instance) {
        engine::Log::Error(
            "AdController instance is null. Make sure the instance is initialized before "
            "accessing it.");
    }
    return instance.get();
}

void AdController::Awake() {
    // The first controller to wake keeps the role; the game object of a later one is destroyed and
    // never reads the configuration.
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
    } else {
        instance = this;
        if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
        sdkKey = sdk::SdkConfig::String("ads", "/mediation/sdkKey");
        bannerAdUnitId = ConfigUnit("banner");
        mrecAdUnitId = ConfigUnit("mrec");
        interstitialAdUnitId = ConfigUnit("interstitial");
        rewardedAdUnitId = ConfigUnit("rewarded");
        appOpenAdUnitId = ConfigUnit("appOpen");
    }
    Mediation::SetHasUserConsent(true);
    Mediation::SetDoNotSell(false);
    AdConstants::CountGameSession();
}

void AdController::StartAdController() {
    // The old value has to be read before 1 is stored. The first launch therefore sees false, and
    // later launches see true and may show an app-open ad on the splash scene.
    showMaxOpenAdOnSplashSecondTime = engine::Prefs::GetInt("AppOpenSplash", 0) != 0;
    engine::Prefs::SetInt("AppOpenSplash", 1);
    engine::Platform::screen().setSleepTimeout(engine::ScreenState::kNeverSleep);
    if (gameObject().GetComponent<InappReviewManager>() == nullptr)
        gameObject().AddComponent<InappReviewManager>();
    // Device settings come before the SDK starts because the set-up methods test the AdConstants
    // switches that the device tiers may change.
    if (auto* deviceSettings = gameObject().GetComponent<DeviceSettingsManager>())
        deviceSettings->ApplyDeviceSettings();
    // Subscribed ahead of InitializeSdk so that the completion cannot be missed.
    Mediation::Callbacks().initialized.Add(
        [this](const sdk::ads::SdkConfiguration&) { OnSdkInitialized(); }, this);
    Mediation::SetSdkKey(sdkKey);
    Mediation::InitializeSdk();
}

void AdController::OnSdkInitialized() {
    // A repeated notification stops here; otherwise the set-up methods would subscribe their
    // callbacks a second time and each event would be handled twice.
    if (isSdkInitialized) return;
    // Must be set before the set-up calls, since their ready-to-load checks all require it.
    isSdkInitialized = true;
    engine::Log::Info("MAX SDK Initialized");
    SetUpBanner();
    SetUpMRec();
    // When an app-open ad is wanted on the splash scene its load is requested ahead of the
    // interstitial and rewarded ones; otherwise it goes last. The two conditions are opposites, so
    // it is set up once.
    if (showMaxOpenAdOnSplashSecondTime) SetUpAppOpen();
    SetUpInterstitial();
    SetUpRewarded();
    if (!showMaxOpenAdOnSplashSecondTime) SetUpAppOpen();
    maxSdkInitializationAddition.Invoke();
    if (adStatus == AdStatus::Test) Mediation::ShowMediationDebugger();
    Mediation::SetExtraParameter("pisw", "true");
}

// [SECTION] dispatch by format

void AdController::ShowAd(AdType type, const std::string& placement) {
    // Rewarded types are not tied to shouldDisplayAds, so they remain available after the player
    // has removed ads, while interstitials stop. LoadAd follows the same split.
    switch (type) {
        case AdType::REWARDED:
        case AdType::REWARDED_INTERSTITIAL:
            ShowRewardedAd(placement);
            break;
        case AdType::STATIC:
        case AdType::INTERSTITIAL:
            if (AdConstants::shouldDisplayAds()) ShowInterstitial(placement);
            break;
        default:
            break;
    }
}

void AdController::LoadAd(AdType type) {
    switch (type) {
        case AdType::REWARDED:
        case AdType::REWARDED_INTERSTITIAL:
            LoadRewardedAd();
            break;
        case AdType::STATIC:
        case AdType::INTERSTITIAL:
            if (AdConstants::shouldDisplayAds()) LoadInterstitial();
            break;
        default:
            break;
    }
}

void AdController::ShowBannerAd(BannerAdTypes type, const std::string& placement) {
    if (!AdConstants::shouldDisplayAds()) return;
    // BANNER and ADAPTIVE share one banner view, and NATIVE stands for the MRec. HideBannerAd uses
    // the same mapping.
    if (type == BannerAdTypes::BANNER || type == BannerAdTypes::ADAPTIVE) ShowBanner(placement);
    if (type == BannerAdTypes::NATIVE) ShowMRec(placement);
}

void AdController::HideBannerAd(BannerAdTypes type) {
    if (type == BannerAdTypes::BANNER || type == BannerAdTypes::ADAPTIVE) HideBanner();
    if (type == BannerAdTypes::NATIVE) HideMRec();
}

void AdController::DestroyBannerAd(BannerAdTypes type) {
    // The view is only hidden; nothing is torn down here.
    HideBannerAd(type);
}

void AdController::PromptRateMenu(int) {
    // Once userHasRatedApp has stored 0, neither the dialog nor the hiding of the MRec happens
    // again.
    if (!AdConstants::shouldDisplayRateMenu()) return;
    HideMRec();
    reviewDialogMethod.Invoke();
}

void AdController::OnFirebaseCompleteFetching(const std::map<std::string, std::string>& values) {
    onFirebaseRemoteConfigSuccess.Invoke(values);
}

bool AdController::IsFullscreenAdShowing() {
    return Mediation::Showing() != nullptr;
}

// [SECTION] interstitial

bool AdController::IsInterstitialReadyToLoad() const {
    // The being-loaded flag allows one request at a time. Callbacks that end a load must clear it
    // before LoadInterstitial is called again, or that call returns without doing anything.
    return !interstitialAdUnitId.empty() && AdConstants::shouldDisplayAds() &&
           AdConstants::showInterstitialAd && !isInterstitialAdisbeingLoaded && isSdkInitialized;
}

void AdController::SetUpInterstitial() {
    if (!IsInterstitialReadyToLoad()) return;
    engine::Log::Info("-------- Initializing interstitial Ad --------");
    // Spacing starts at set-up, so the first interstitial also waits delayBtwAds seconds.
    currentTime_Interstitial = engine::Time::Now();
    auto& events = Mediation::Callbacks().interstitial;
    events.loaded.Add(
        [this](const std::string&, const AdInfo&) {
            engine::Log::Info("-------- Interstitial loaded --------");
            isInterstitialAdisbeingLoaded = false;
            interstitialRetryAttempt = 0;
        },
        this);
    events.loadFailed.Add(
        [this](const std::string&, const ErrorInfo& error) { OnInterstitialLoadFailed(error); },
        this);
    events.displayFailed.Add(
        [this](const std::string&, const ErrorInfo& error, const AdInfo&) {
            // Undoes what ShowInterstitial changed before the show call, as no hidden callback is
            // relied on to do it after a failed display.
            AdConstants::resumeFromAds = false;
            engine::Log::Info(
                "-------- Interstitial failed to display with error code: {} --------",
                sdk::ads::ErrorCodeName(error.code));
            UpdateGameSound(true);
            LoadInterstitial();
        },
        this);
    events.hidden.Add([this](const std::string&, const AdInfo&) { OnInterstitialHidden(); }, this);
    events.revenuePaid.Add(
        [this](const std::string&, const AdInfo& ad) {
            ReportRevenue("-------- Interstitial revenue paid --------", ad, true);
        },
        this);
    LoadInterstitial();
}

bool AdController::IsInterstitialAdAvailable() const {
    // Showing needs a loaded ad and enough time since the last one closed, on top of the switches.
    return !interstitialAdUnitId.empty() && Mediation::IsInterstitialReady(interstitialAdUnitId) &&
           AdConstants::shouldDisplayAds() && AdConstants::showInterstitialAd && isSdkInitialized &&
           SecondsPassedSince(currentTime_Interstitial, AdRemoteValues::delayBtwAds);
}

void AdController::LoadInterstitial() {
    if (!IsInterstitialReadyToLoad()) return;
    // Set before the request, so that a callback arriving during the call can clear it and the
    // value is not overwritten afterwards.
    isInterstitialAdisbeingLoaded = true;
    Mediation::LoadInterstitial(interstitialAdUnitId);
}

void AdController::ShowInterstitial(const std::string& placement) {
    // This branch is also taken when an ad is loaded but the spacing time has not passed or ads
    // have been removed, so the log line does not always mean a missing ad.
    if (!IsInterstitialAdAvailable()) {
        engine::Log::Info("-------- Interstitial Ad is not ready yet --------");
        LoadInterstitial();
        return;
    }
    AdReports::AdAnalysis(AdType::INTERSTITIAL);
    // Sound and resumeFromAds change before the show call, because the hidden and displayFailed
    // callbacks restore them and must have the last word.
    UpdateGameSound(false);
    AdConstants::resumeFromAds = true;
    Mediation::ShowInterstitial(interstitialAdUnitId, placement);
}

void AdController::OnInterstitialLoadFailed(const ErrorInfo& error) {
    // Counted up before the delay is worked out, so the first failure waits 2 seconds, the second
    // 4 and the third 8. A successful load sets the count back to 0.
    ++interstitialRetryAttempt;
    float delay = RetryDelay(interstitialRetryAttempt);
    engine::Log::Info("-------- Interstitial failed to load with error code: {} --------",
                      sdk::ads::ErrorCodeName(error.code));
    // Has to be cleared here, or the delayed LoadInterstitial would find a load still in progress
    // and return.
    isInterstitialAdisbeingLoaded = false;
    // The retry goes through LoadInterstitial, which tests all conditions again, so it ends
    // quietly if ads were removed during the wait.
    engine::Tween::DelayedCall(delay, *this, [this] { LoadInterstitial(); });
}

void AdController::OnInterstitialHidden() {
    AdConstants::resumeFromAds = false;
    // Makes the next ShowAppLovinAppOpen call skip its ad once, because that return to the game
    // comes from this interstitial.
    AdConstants::IsAdWasShowing = true;
    engine::Log::Info("-------- Interstitial dismissed --------");
    // The delay to the next interstitial is measured from the moment this one closes, not from
    // when it was shown.
    currentTime_Interstitial = engine::Time::Now();
    UpdateGameSound(true);
    LoadInterstitial();
}

// [SECTION] rewarded

bool AdController::IsRewardedReadyToLoad() const {
    // Unlike the interstitial check, this one leaves out shouldDisplayAds, so removing ads does
    // not stop rewarded loads.
    return !rewardedAdUnitId.empty() && AdConstants::showRewardedAd && !isRewardedAdisbeingLoaded &&
           isSdkInitialized;
}

void AdController::SetUpRewarded() {
    if (!IsRewardedReadyToLoad()) return;
    engine::Log::Info("-------- Initializing Rewarded Ad --------");
    // As with interstitials, the spacing counts from set-up: with the default AdDelayReward of 2,
    // no rewarded ad is available for the first 2 seconds.
    currentTime_Rewarded = engine::Time::Now();
    auto& events = Mediation::Callbacks().rewarded;
    events.loaded.Add([this](const std::string&, const AdInfo&) { OnRewardedLoaded(); }, this);
    events.loadFailed.Add(
        [this](const std::string&, const ErrorInfo& error) { OnRewardedLoadFailed(error); }, this);
    events.displayFailed.Add([this](const std::string&, const ErrorInfo& error,
                                    const AdInfo&) { OnRewardedDisplayFailed(error); },
                             this);
    events.displayed.Add(
        [](const std::string&, const AdInfo&) {
            engine::Log::Info("-------- Rewarded ad displayed --------");
            AdConstants::IsAdWasShowing = true;
        },
        this);
    events.clicked.Add(
        [](const std::string&, const AdInfo&) {
            engine::Log::Info("-------- Rewarded ad clicked --------");
        },
        this);
    events.hidden.Add([this](const std::string&, const AdInfo&) { OnRewardedHidden(); }, this);
    // The reward is only noted here and is paid out when the ad closes. DecideReward runs from the
    // hidden callback, so a reward counts only if this event arrives before that one.
    events.rewardReceived.Add(
        [](const std::string&, const sdk::ads::Reward&, const AdInfo&) {
            engine::Log::Info("-------- Rewarded ad received reward --------");
            AdConstants::sawRewarded = true;
        },
        this);
    events.revenuePaid.Add(
        [this](const std::string&, const AdInfo& ad) {
            ReportRevenue("-------- Rewarded ad revenue paid --------", ad, true);
        },
        this);
    LoadRewardedAd();
}

bool AdController::IsRewardedAdAvailable() const {
    return !rewardedAdUnitId.empty() && Mediation::IsRewardedAdReady(rewardedAdUnitId) &&
           AdConstants::showRewardedAd &&
           SecondsPassedSince(currentTime_Rewarded, AdConstants::AdDelayReward) && isSdkInitialized;
}

void AdController::LoadRewardedAd() {
    if (!IsRewardedReadyToLoad()) return;
    isRewardedAdisbeingLoaded = true;
    // A load that never reports back must not block loading for ever.
    resetRewardedAdisbeingLoaded_.Kill();
    // The earlier timer is killed first because, left running, it could clear the flag in the
    // middle of this newer load. After 60 seconds only the flag is reset; the next call to
    // LoadRewardedAd makes the new request.
    resetRewardedAdisbeingLoaded_ =
        engine::Tween::DelayedCall(60.0f, *this, [this] { isRewardedAdisbeingLoaded = false; });
    Mediation::LoadRewardedAd(rewardedAdUnitId);
}

void AdController::ShowRewardedAd(const std::string& placement) {
    // Cleared on each attempt, so that a reward earned in an earlier ad cannot be paid out for
    // this one.
    AdConstants::sawRewarded = false;
    // The player is told and noRewardedVideoMethod is invoked before a load is requested, so a
    // later attempt may find an ad.
    if (!IsRewardedAdAvailable()) {
        engine::Log::Info("-------- Rewarded Ad is not ready yet --------");
        NoAdAvailable();
        LoadRewardedAd();
        return;
    }
    AdReports::AdAnalysis(AdType::REWARDED);
    UpdateGameSound(false);
    AdConstants::resumeFromAds = true;
    Mediation::ShowRewardedAd(rewardedAdUnitId, placement);
}

void AdController::OnRewardedLoaded() {
    engine::Log::Info("-------- Rewarded ad loaded --------");
    isRewardedAdisbeingLoaded = false;
    // The load has reported back, so its 60 second timer is no longer needed and must not touch
    // the flag of a later load.
    resetRewardedAdisbeingLoaded_.Kill();
    rewardedRetryAttempt = 0;
}

void AdController::OnRewardedLoadFailed(const ErrorInfo& error) {
    ++rewardedRetryAttempt;
    float delay = RetryDelay(rewardedRetryAttempt);
    engine::Log::Info("-------- Rewarded ad failed to load with error code: {} --------",
                      sdk::ads::ErrorCodeName(error.code));
    isRewardedAdisbeingLoaded = false;
    resetRewardedAdisbeingLoaded_.Kill();
    // Waits by the same doubling steps as interstitials, with a count of its own.
    engine::Tween::DelayedCall(delay, *this, [this] { LoadRewardedAd(); });
}

void AdController::OnRewardedDisplayFailed(const ErrorInfo& error) {
    AdConstants::resumeFromAds = false;
    engine::Log::Info("-------- Rewarded ad failed to display with error code: {} --------",
                      sdk::ads::ErrorCodeName(error.code));
    UpdateGameSound(true);
    // A failed display is treated towards the player like a missing ad, with the same alert and
    // the same noRewardedVideoMethod call.
    NoAdAvailable();
    LoadRewardedAd();
}

void AdController::OnRewardedHidden() {
    AdConstants::resumeFromAds = false;
    engine::Log::Info("-------- Rewarded ad dismissed --------");
    currentTime_Rewarded = engine::Time::Now();
    UpdateGameSound(true);
    AdConstants::IsAdWasShowing = true;
    // Runs after the sound and flags are restored, so the reward handlers find the game back in
    // its normal state.
    DecideReward();
    LoadRewardedAd();
}

// Settles a closed rewarded ad: exactly one of gaveRewardMethod and cancelRewardedAdMethod is
// invoked, depending on sawRewarded.
void AdController::DecideReward() {
    if (AdConstants::sawRewarded) {
        // Restarting the interstitial clock keeps an interstitial from following directly on a
        // rewarded ad.
        if (shouldResetIntersititialTimeOnReward) currentTime_Interstitial = engine::Time::Now();
        engine::Log::Info("-------- Gave Reward --------");
        gaveRewardMethod.Invoke();
    } else {
        engine::Log::Info("-------- Reward Skipped --------");
        cancelRewardedAdMethod.Invoke();
    }
    // Reward handlers last for one ad, whether it was earned or skipped. They must be added again
    // for the next ad, or an old handler would pay out twice.
    gaveRewardMethod.Clear();
}

void AdController::NoAdAvailable() {
    engine::Log::Info("-------- No Rewarded Ad Available --------");
    alert = engine::Alert::Show("Try Later", "Ad is Not Available right now.");
    // The closing handler holds a checked reference instead of this, because the alert may be
    // closed after the controller is gone.
    engine::Ref<AdController> self(this);
    alert->onClosed.Add([self] {
        if (self) self->alert.reset();
    });
    noRewardedVideoMethod.Invoke();
}

// [SECTION] banner

bool AdController::IsBannerReadyToLoad() const {
    return !bannerAdUnitId.empty() && AdConstants::shouldDisplayAds() &&
           AdConstants::showBannerAd && isSdkInitialized;
}

void AdController::SetUpBanner() {
    // Without a unit id, or with ads or banners switched off, no banner is created and no
    // callbacks are subscribed.
    if (!IsBannerReadyToLoad()) return;
    engine::Log::Info("-------- Initializing Banner ad --------");
    SubscribeView(Mediation::Callbacks().banner, &AdController::OnBannerLoaded,
                  &AdController::OnBannerLoadFailed, "-------- Banner ad clicked --------",
                  "-------- Banner ad revenue paid --------");
    // A smart banner takes the full screen width; otherwise the width is fixed at 320.
    float width = isSmartBanner ? static_cast<float>(engine::Platform::screen().width()) : 320.0f;
    Mediation::CreateBanner(bannerAdUnitId, bannerPosition);
    Mediation::SetBannerWidth(bannerAdUnitId, width);
    isBannerAdShowing = false;
    Mediation::SetBannerPlacement(bannerAdUnitId, "Banner");
    if (isAdaptiveBanner)
        Mediation::SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
    if (shouldHaveBannerBg)
        Mediation::SetBannerBackgroundColor(bannerAdUnitId, engine::Color::black());
    // The banner is requested during set-up only if it should appear at start.
    if (showBannerOnIntialization) LoadBanner();
}

void AdController::ShowBanner(const std::string& placement) {
    engine::Log::Info("-------- Showing Banner ad --------");
    // The placement is set before showing, replacing the "Banner" default from set-up. The check
    // for removed ads is made by ShowBannerAd, so direct callers must make it themselves.
    Mediation::SetBannerPlacement(bannerAdUnitId, placement);
    Mediation::ShowBanner(bannerAdUnitId);
}

void AdController::HideBanner() {
    isBannerAdShowing = false;
    engine::Log::Info("-------- Hiding Banner ad --------");
    Mediation::HideBanner(bannerAdUnitId);
}

void AdController::LoadBanner() {
    engine::Log::Info("-------- Loading Banner ad --------");
    isBannerAdisbeingLoaded = true;
    Mediation::LoadBanner(bannerAdUnitId);
}

void AdController::OnBannerLoaded() {
    AdReports::AdAnalysis(BannerAdTypes::BANNER);
    engine::Log::Info("-------- Banner ad loaded --------");
    isBannerAdisbeingLoaded = false;
    isBannerAdShowing = true;
    bannerRetryAttempt = 0;
    // The start-up flag works once: the first load shows the banner, and clearing the flag keeps
    // later loads from bringing back a banner that has been hidden since.
    if (showBannerOnIntialization) ShowBannerAd(BannerAdTypes::BANNER, Placement::BannerOnStart);
    showBannerOnIntialization = false;
}

void AdController::OnBannerLoadFailed(const ErrorInfo& error) {
    engine::Log::Info("-------- Banner ad failed to load with error code: {} --------",
                      sdk::ads::ErrorCodeName(error.code));
    isBannerAdisbeingLoaded = false;
    isBannerAdShowing = false;
    ++bannerRetryAttempt;
    // The delay doubles with each failure in a row up to 64 seconds, and OnBannerLoaded resets the
    // count.
    engine::Tween::DelayedCall(RetryDelay(bannerRetryAttempt), *this, [this] { LoadBanner(); });
    // After a failed first load, a retry that succeeds does not show the banner by itself; that is
    // left to ShowBannerAd.
    showBannerOnIntialization = false;
}

// [SECTION] MRec

bool AdController::IsMRecReadyToLoad() const {
    return !mrecAdUnitId.empty() && AdConstants::shouldDisplayAds() &&
           AdConstants::showNativeBannerAd && isSdkInitialized;
}

void AdController::SetUpMRec() {
    // The device tiers can switch MRecs off, so set-up asks the whole ready-to-load condition.
    if (!IsMRecReadyToLoad()) return;
    engine::Log::Info("-------- Initializing MRec Banner Ad  --------");
    SubscribeView(Mediation::Callbacks().mrec, &AdController::OnMRecLoaded,
                  &AdController::OnMRecLoadFailed, "-------- MRec ad clicked --------",
                  "-------- MRec ad revenue paid --------");
    isMRECBannerAdShowing = false;
    Mediation::CreateMRec(mrecAdUnitId, NativeBannerPos);
    Mediation::SetMRecPlacement(mrecAdUnitId, Placement::MRec);
    // Records that the view exists. ShowMRec and HideMRec test it, so both can be called when
    // set-up was skipped without reaching the SDK for a view that was never created.
    mrecSetUp_ = true;
}

void AdController::ShowMRec(const std::string& placement) {
    if (mrecAdUnitId.empty() || !mrecSetUp_) return;
    isMRECBannerAdShowing = false;
    // Counts as loading until OnMRecLoaded or OnMRecLoadFailed reports, and only the first of
    // these marks the MRec as showing.
    isMRECBannerAdisbeingLoaded = true;
    engine::Log::Warning("$$Tag: Showing MRec ");
    Mediation::SetMRecPlacement(mrecAdUnitId, placement);
    Mediation::ShowMRec(mrecAdUnitId);
}

void AdController::HideMRec() {
    isMRECBannerAdShowing = false;
    // PromptRateMenu calls this without knowing whether an MRec was set up, hence the test.
    if (mrecSetUp_) Mediation::HideMRec(mrecAdUnitId);
}

void AdController::OnMRecLoaded() {
    AdReports::AdAnalysis(BannerAdTypes::NATIVE);
    engine::Log::Info("-------- MRec ad loaded --------");
    isMRECBannerAdisbeingLoaded = false;
    isMRECBannerAdShowing = true;
    mRecRetryAttempt = 0;
}

void AdController::OnMRecLoadFailed(const ErrorInfo& error) {
    engine::Log::Info("-------- MRec ad failed to load with error code: {} --------",
                      sdk::ads::ErrorCodeName(error.code));
    isMRECBannerAdisbeingLoaded = false;
    isMRECBannerAdShowing = false;
    // Only the count changes here; no new load is scheduled from this callback.
    ++mRecRetryAttempt;
}

// [SECTION] app-open

bool AdController::IsAppOpenReadyToLoad() const {
    return !appOpenAdUnitId.empty() && AdConstants::shouldDisplayAds() &&
           AdConstants::showApplovinAppOpen && !isAppOpenAdisbeingLoaded && isSdkInitialized;
}

void AdController::SetUpAppOpen() {
    // The remote switch Use_AppOpen_Ad is tested besides the local conditions. With it off, no
    // callbacks are subscribed and nothing is loaded.
    if (!IsAppOpenReadyToLoad() || !AdRemoteValues::Use_AppOpen_Ad) return;
    engine::Log::Info("-------- Initializing App Open Ad --------");
    currentTime_AppOpenAd = engine::Time::Now();
    auto& events = Mediation::Callbacks().appOpen;
    events.hidden.Add([this](const std::string&, const AdInfo&) { OnAppOpenHidden(); }, this);
    events.loaded.Add([this](const std::string&, const AdInfo&) { OnAppOpenLoaded(); }, this);
    events.loadFailed.Add([this](const std::string&, const ErrorInfo&) { OnAppOpenLoadFailed(); },
                          this);
    events.displayFailed.Add(
        [](const std::string&, const ErrorInfo&, const AdInfo&) {
            engine::Log::Info("=============> Display Failed App Open Ads <===============");
            // ShowAppLovinAppOpen sets this flag before the ad appears. If it stayed set after a
            // failed display, the next return to the game would be skipped for an ad nobody saw.
            AdConstants::IsAdWasShowing = false;
        },
        this);
    events.revenuePaid.Add(
        [this](const std::string&, const AdInfo& ad) {
            ReportRevenue("=============> App Open Ads Renevue Paid <===============", ad, false);
        },
        this);
    Mediation::LoadAppOpenAd(appOpenAdUnitId);
}

bool AdController::IsAppOpenAdAvailable() const {
    return !appOpenAdUnitId.empty() && Mediation::IsAppOpenAdReady(appOpenAdUnitId) &&
           AdConstants::shouldDisplayAds() && AdConstants::showApplovinAppOpen &&
           SecondsPassedSince(currentTime_AppOpenAd, AdConstants::adDelay) && isSdkInitialized;
}

void AdController::ShowAppLovinAppOpen(const std::string& placement) {
    if (!AdRemoteValues::Use_AppOpen_Ad) return;
    // The flag is used up by one skip. After an interstitial closes, the first return to the
    // foreground clears it and shows nothing, and the next one may show an app-open ad.
    if (AdConstants::IsAdWasShowing) {
        // This return to the foreground was caused by another ad.
        AdConstants::IsAdWasShowing = false;
        return;
    }
    if (!AdConstants::shouldDisplayAds() || appOpenAdUnitId.empty()) return;
    if (Mediation::IsAppOpenAdReady(appOpenAdUnitId)) {
        AdReports::AdAnalysis(AdType::OPEN_AD_MAX);
        // The app-open ad marks itself too, so that the return to the game caused by closing it
        // does not open another one.
        AdConstants::IsAdWasShowing = true;
        Mediation::ShowAppOpenAd(appOpenAdUnitId, placement);
    } else {
        engine::Log::Info("Load App Open Ad");
        // This return to the game goes without an ad; the request serves a later one.
        RequestAppOpenAd();
    }
}

void AdController::OnApplicationPause(bool paused) {
    // Only the return to the foreground matters, not the move to the background.
    if (paused) return;
    engine::Log::Info("=============> Calling App Open Ads <===============");
    ShowAppLovinAppOpen(Placement::AppOpenOnResume);
}

void AdController::OnAppOpenLoaded() {
    isAppOpenAdisbeingLoaded = false;
    // Shows the ad as soon as it loads only while the first scene of the build is active and this
    // is not the first launch. If the player has already moved on, the loaded ad waits for a
    // return to the foreground.
    if (engine::SceneManager::GetActiveScene().buildIndex() == 0 &&
        showMaxOpenAdOnSplashSecondTime) {
        ShowAppLovinAppOpen(Placement::AppOpenFirstTime);
        // Cleared so that reloads during the same run do not show another splash ad.
        showMaxOpenAdOnSplashSecondTime = false;
    }
    engine::Log::Info("=============> Loaded App Open Ads <===============");
}

void AdController::OnAppOpenLoadFailed() {
    isAppOpenAdisbeingLoaded = false;
    engine::Log::Info("=============> Load Failed App Open Ads <===============");
    ++appOpenRetryAttempt;
    // RetryDelay caps the wait at 64 seconds, however many loads have failed.
    engine::Tween::DelayedCall(RetryDelay(appOpenRetryAttempt), *this,
                               [this] { RequestAppOpenAd(); });
}

void AdController::RequestAppOpenAd() {
    // A unit id is the only condition for loading; ShowAppLovinAppOpen tests for removed ads and
    // the remote switch before it shows anything.
    if (!appOpenAdUnitId.empty()) Mediation::LoadAppOpenAd(appOpenAdUnitId);
}

void AdController::OnAppOpenHidden() {
    // If ads were removed or a load is already running, no further ad is requested and the clock
    // is left alone.
    if (!IsAppOpenReadyToLoad()) return;
    engine::Log::Info("=============> Closed App Open Ads <===============");
    currentTime_AppOpenAd = engine::Time::Now();
    // OnAppOpenLoaded and OnAppOpenLoadFailed clear this again, so it covers exactly the time the
    // request is open.
    isAppOpenAdisbeingLoaded = true;
    Mediation::LoadAppOpenAd(appOpenAdUnitId);
}

// [SECTION] shared

void AdController::SubscribeView(sdk::ads::ViewCallbacks& events, void (AdController::*loaded)(),
                                 void (AdController::*failed)(const ErrorInfo&),
                                 const char* clickedLine, const char* revenueLine) {
    // The member pointers let the banner and MRec share this wiring while each keeps its own
    // loaded and failed handlers.
    events.loaded.Add([this, loaded](const std::string&, const AdInfo&) { (this->*loaded)(); },
                      this);
    events.loadFailed.Add(
        [this, failed](const std::string&, const ErrorInfo& error) { (this->*failed)(error); },
        this);
    // The text is captured as a pointer, not copied, so it must outlive the subscription. The
    // string literals passed by SetUpBanner and SetUpMRec do.
    events.clicked.Add(
        [clickedLine](const std::string&, const AdInfo&) { engine::Log::Info(clickedLine); }, this);
    events.revenuePaid.Add(
        [this, revenueLine](const std::string&, const AdInfo& ad) {
            ReportRevenue(revenueLine, ad, false);
        },
        this);
}

void AdController::ReportRevenue(const char* message, const AdInfo& ad, bool fullscreen) {
    engine::Log::Info(message);
    // Interstitial and rewarded ads pass true, since they cover the game and cause a return to the
    // foreground. Banner and MRec pass false, as does app-open, which sets the flag itself when
    // shown.
    if (fullscreen) AdConstants::IsAdWasShowing = true;
    AdReports::PaidAdAnalytics(ad.placement, ad);
}

void AdController::UpdateGameSound(bool soundOn) {
    engine::Log::Info("-------- Game Sound => {} --------", soundOn ? "ON" : "OFF");
    // The controller does not change the volume itself; the handlers of this event have to do so.
    updateGameSoundMethod.Invoke(soundOn);
}

float AdController::RetryDelay(int attempt) {
    // Two to the power of the attempt, capped at 6: attempts 1, 2 and 3 give 2, 4 and 8 seconds,
    // and the sixth and later ones 64. Callers raise their count first, so attempt starts at 1.
    return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

bool AdController::SecondsPassedSince(TimePoint since, int seconds) const {
    // The exact moment counts as passed, so a setting of 0 seconds imposes no wait.
    return engine::Time::Now() >= since + std::chrono::seconds(seconds);
}
