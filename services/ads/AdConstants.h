#pragma once

#include <string>

// Game states of the ad layer; nothing in the game changes the current one.
enum class States {
    OnGameOver = 0,
    OnPlaying = 1,
    OnBecomeActive = 2,
    OnPause = 3,
    OnMainMenu = 4,
    OnMoreGames = 5,
    OnHalfSummaryMenu = 6,
    Default = 7,
    OnRewarded = 8,
    OnRewardedInterstitial = 9,
};

// The switches and spacing values the ad formats share, the flags that pass between the ad
// controller's callbacks, and the player's stored ad switches. Usable before anything else has
// started.
// The values AdConstants starts with, in one record so that a fresh start restores them all.
struct AdConstantValues {
    bool isLowEndDevice = false;
    bool limitAds = false;
    bool showBannerAd = true;
    bool showAdaptiveBannerAd = true;
    bool showNativeBannerAd = true;
    bool showStaticAd = true;
    bool showInterstitialAd = true;
    bool showRewardedAd = true;
    bool showRewardedInterstitialAd = true;
    bool showApplovinAppOpen = true;
    bool showAdmobAppOpen = true;
    int adDelay = 1;        // seconds between app-open ads
    int AdDelayReward = 2;  // seconds after a rewarded ad closed
    int firstAppOpenSession = 2;
    bool showAppOpenAfterAd = false;
    bool sawRewarded = false;
    bool resumeFromAds = false;
    bool IsAdWasShowing = false;
    bool shouldShowRateMenu = false;
    bool isAdmobSDKInitilized = false;
    bool isfirstTime = false;
    bool isUiOverNgui = false;
    States currentState = States::Default;
};

// The switches and spacing values the ad formats share, the flags that pass between the ad
// controller's callbacks, and the player's stored ad switches. Usable before anything else has
// started.
class AdConstants {
public:
    static inline AdConstantValues values;

    // [SECTION] device classification and format switches (the device tiers may change them)
    static inline bool& isLowEndDevice = values.isLowEndDevice;
    static inline bool& limitAds = values.limitAds;
    static inline bool& showBannerAd = values.showBannerAd;
    static inline bool& showAdaptiveBannerAd = values.showAdaptiveBannerAd;
    static inline bool& showNativeBannerAd = values.showNativeBannerAd;
    static inline bool& showStaticAd = values.showStaticAd;
    static inline bool& showInterstitialAd = values.showInterstitialAd;
    static inline bool& showRewardedAd = values.showRewardedAd;
    static inline bool& showRewardedInterstitialAd = values.showRewardedInterstitialAd;
    static inline bool& showApplovinAppOpen = values.showApplovinAppOpen;
    static inline bool& showAdmobAppOpen = values.showAdmobAppOpen;
    static inline int& adDelay = values.adDelay;
    static inline int& AdDelayReward = values.AdDelayReward;
    static inline int& firstAppOpenSession = values.firstAppOpenSession;
    static inline bool& showAppOpenAfterAd = values.showAppOpenAfterAd;

    // [SECTION] flags between the controller's callbacks
    static inline bool& sawRewarded = values.sawRewarded;
    static inline bool& resumeFromAds = values.resumeFromAds;
    static inline bool& IsAdWasShowing = values.IsAdWasShowing;
    static inline bool& shouldShowRateMenu = values.shouldShowRateMenu;
    static inline bool& isAdmobSDKInitilized = values.isAdmobSDKInitilized;
    static inline bool& isfirstTime = values.isfirstTime;
    static inline bool& isUiOverNgui = values.isUiOverNgui;
    static inline States& currentState = values.currentState;

    // [SECTION] stored switches of the player
    static bool shouldDisplayAds();
    // Removes ads for good: banners, MRecs, interstitials and app-open ads stop.
    static void disableAds();
    static void EnableAds();
    static bool shouldDisplayRateMenu();
    static void userHasRatedApp();
    static bool shouldDisplayCPMenu();
    static void CountGameSession();
    static int getGameSession();
    static bool CanShowFirstAppOpen();

    static bool GetInternetStatus();
    static bool isInternetReachable();
    // Rich-text markup for log lines.
    static std::string Colorize(const std::string& text, const std::string& color, bool bold);

    // Every static field back to the value the program starts with (a fresh launch; tests).
    static void RestoreDefaults() { values = {}; }
};
