#pragma once

// One set of ad-format switches of the device tiers. Keys a document leaves out keep the
// values the program starts with.
struct AdsControl {
    int AdDelay = 1;
    int firstAppOpenAdSession = 2;
    bool showAppOpenAfterEveryAd = false;
    bool banner = true;
    bool adaptiveBanner = true;
    bool native = true;
    bool staticAd = true;
    bool interstitialAd = true;
    bool RewardedAd = true;
    bool RewardedInterstitialAd = true;
    bool ApplovinAppOpenAd = true;
    bool AdmobAppOpenAd = true;

    bool operator==(const AdsControl&) const = default;
};
