/*
 * Gives ad placements one shared spelling as compile-time C strings, so callers name a constant
 * and not a literal.
 */
#pragma once

// Every placement the game names with an ad request; the name reaches the ad SDK unchanged.
struct Placement {
    // The values follow no common pattern, so none can be derived from its constant:
    // PlayButtonInterstitial is "Inter_plybtn" and LoadingMRec is "mrec_goloading". A change of
    // case or underscore makes a different name for the SDK.
    static constexpr const char* Banner = "Banner";
    static constexpr const char* LoadingMRec = "mrec_goloading";
    static constexpr const char* PlayButtonInterstitial = "Inter_plybtn";
    static constexpr const char* VipPanel = "vip_panel";
    static constexpr const char* VipClient = "Vip_client";
    static constexpr const char* LoseVipClient = "Inter_losevipclient";
    static constexpr const char* RevivePanel = "revive_panel";
    static constexpr const char* Revive = "Revive";
    static constexpr const char* NoRevive = "Inter_norevive";
    static constexpr const char* Cash = "Cash";
    static constexpr const char* SettingPanel = "Setting_panel";
    static constexpr const char* ItemUse = "Garb_items_use";
    static constexpr const char* SpecialPunch = "Special_punch";
    static constexpr const char* RewardedItem = "Rewarded_itemsenv";
    static constexpr const char* TimerAd = "Timer_ad";
    static constexpr const char* SpecialItemPopup = "Special_item_popup";
    // A separate name from TimerAd: "Inter_timer_ad" against "Timer_ad", so the two are not
    // interchangeable.
    static constexpr const char* TimerInterstitial = "Inter_timer_ad";
    // The ad controller's own requests.
    static constexpr const char* BannerOnStart = "BannerOnStart";
    // Distinct from LoadingMRec.
    static constexpr const char* MRec = "MRec";
    static constexpr const char* AppOpenFirstTime = "AppOpenFirstTime";
    static constexpr const char* AppOpenOnResume = "AppOpenOnResume";
};
