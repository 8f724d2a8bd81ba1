#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "sdk/ads/AdCallbacks.h"
#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

// A banner or medium rectangle as the service holds it.
struct AdView {
    AdFormat format = AdFormat::Banner;
    std::string adUnit;
    AdViewPosition position = AdViewPosition::BottomCenter;
    std::string placement;
    float width = 320.0f;
    std::optional<engine::Color> background;
    std::map<std::string, std::string> extraParameters;
    bool visible = false;
    bool loaded = false;
    bool loading = false;
    AdInfo info;
    int loadSerial = 0;
    int drawnBox = 0;  // on the house-ad canvas while visible and loaded
};

// The full-screen ad on screen.
struct FullscreenShowing {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    AdInfo info;
    double shownAt = 0.0;  // real seconds since start
    float duration = 0.0f;
    bool closing = false;
};

// Stand-in for the ad mediation SDK. Every answer arrives later, on the main thread at the start
// of a frame, after the latency the "ads.*" controls set; state belongs to the running world.
class Mediation {
public:
    static AdCallbacks& Callbacks();

    // [SECTION] start-up
    static void SetSdkKey(const std::string& key);
    static void SetHasUserConsent(bool consent);
    static bool HasUserConsent();
    static void SetDoNotSell(bool doNotSell);
    static bool IsDoNotSell();
    // Reports `initialized` once; without an SDK key it logs an error and never does.
    static void InitializeSdk();
    static bool IsInitialized();
    static void SetExtraParameter(const std::string& key, const std::string& value);
    static std::string ExtraParameter(const std::string& key);
    // Writes the service's state (units, readiness) to the log.
    static void ShowMediationDebugger();

    // [SECTION] full-screen formats
    static void LoadInterstitial(const std::string& adUnit);
    static bool IsInterstitialReady(const std::string& adUnit);
    static void ShowInterstitial(const std::string& adUnit, const std::string& placement = {});
    static void LoadRewardedAd(const std::string& adUnit);
    static bool IsRewardedAdReady(const std::string& adUnit);
    static void ShowRewardedAd(const std::string& adUnit, const std::string& placement = {});
    static void LoadAppOpenAd(const std::string& adUnit);
    static bool IsAppOpenAdReady(const std::string& adUnit);
    static void ShowAppOpenAd(const std::string& adUnit, const std::string& placement = {});

    // The ad on screen, if any; the overlay draws it.
    static const FullscreenShowing* Showing();
    // The viewer closes the ad on screen: a rewarded ad watched to its end grants its reward.
    static void CloseFullscreenAd();

    // [SECTION] banners
    static void CreateBanner(const std::string& adUnit, BannerPosition position);
    static void SetBannerPlacement(const std::string& adUnit, const std::string& placement);
    static void SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                        const std::string& value);
    static void SetBannerBackgroundColor(const std::string& adUnit, engine::Color color);
    static void SetBannerWidth(const std::string& adUnit, float width);
    static void LoadBanner(const std::string& adUnit);
    // A banner shown before it has loaded starts loading and appears once it has.
    static void ShowBanner(const std::string& adUnit);
    static void HideBanner(const std::string& adUnit);
    static void DestroyBanner(const std::string& adUnit);

    // [SECTION] medium rectangles; an MRec loads when it is first shown
    static void CreateMRec(const std::string& adUnit, AdViewPosition position);
    static void SetMRecPlacement(const std::string& adUnit, const std::string& placement);
    static void LoadMRec(const std::string& adUnit);
    static void ShowMRec(const std::string& adUnit);
    static void HideMRec(const std::string& adUnit);
    static void DestroyMRec(const std::string& adUnit);

    // [SECTION] inspection
    static const AdView* FindView(AdFormat format, const std::string& adUnit);
    static std::vector<const AdView*> VisibleViews();
};

}  // namespace sdk::ads
