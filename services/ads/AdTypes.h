#pragma once

// The ad controller's format names; they also select the analytics labels.
enum class AdType {
    STATIC = 0,
    INTERSTITIAL = 1,
    REWARDED = 2,
    REWARDED_INTERSTITIAL = 3,
    NO_AD = 4,
    OPEN_AD = 5,
    OPEN_AD_MAX = 6,
    INTERSTITIAL_LIMITED = 7,
};

enum class BannerAdTypes { BANNER = 0, ADAPTIVE = 1, NATIVE = 2, IDLE_NATIVE = 3 };

// Test opens the mediation debugger after start-up.
enum class AdStatus { Test = 0, Live = 1 };
