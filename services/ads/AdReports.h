#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "sdk/ads/AdTypes.h"
#include "services/ads/AdTypes.h"

// Ad revenue of the second network and the in-world board, as the attribution service takes it.
struct AdRevenueRecord {
    std::string source;  // "admob_sdk"
    float revenue = 0.0f;
    std::string currency;
};

// What the ad code reports to analytics and attribution. Those services build on this layer, so
// they subscribe here (with their component as the owner) rather than being called: with no
// subscriber, a report goes nowhere, as when the analysis manager does not exist.
class AdReports {
public:
    // A full-screen format was shown (interstitial, rewarded, app-open).
    static inline engine::Event<AdType> adShown;
    // A banner or MRec loaded, the service's refreshes included.
    static inline engine::Event<BannerAdTypes> viewLoaded;
    // A paid impression of the mediation service: placement text, the service's ad information.
    static inline engine::Event<const std::string&, const sdk::ads::AdInfo&> paidAd;
    static inline engine::Event<const AdRevenueRecord&> adRevenue;

    static void AdAnalysis(AdType type) { adShown.Invoke(type); }
    static void AdAnalysis(BannerAdTypes type) { viewLoaded.Invoke(type); }
    static void PaidAdAnalytics(const std::string& placement, const sdk::ads::AdInfo& ad) {
        paidAd.Invoke(placement, ad);
    }
    // Revenue paid in micro-units of `currency`: sends the record and logs it.
    static void ReportAdRevenue(int64_t valueMicros, const std::string& currency);
};
