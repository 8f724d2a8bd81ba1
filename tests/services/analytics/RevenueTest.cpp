/*
 * Follows ad revenue to the attribution and install-tracking services and reads the journal for
 * what arrived. ReportAdRevenue takes micro-units and needs both a TenjinSdkInitializer to forward
 * them and a started attribution SDK to receive them. The mediation callback carries whole units
 * and ends as an install-tracking impression. Several initializers may exist, but only the first
 * one registers and connects.
 */
#include <gtest/gtest.h>

#include "sdk/ads/Mediation.h"
#include "sdk/attribution/AttributionStarter.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace analytics_testing {
namespace {

class RevenueTest : public AnalyticsFixture {
protected:
    // Returns copies of the records that match both service and event, in journal order.
    std::vector<nlohmann::ordered_json> Records(const std::string& service,
                                                const std::string& event) const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& record : journal.Records()) {
            if (record["service"] == service && record["event"] == event) found.push_back(record);
        }
        return found;
    }
};

TEST_F(RevenueTest, MicroUnitsBecomeWholeUnitsForTheAttributionSdk) {
    Make("Attribution")->AddComponent<sdk::AttributionStarter>();
    Make("Tenjin")->AddComponent<TenjinSdkInitializer>();
    // Revenue is micros / 1,000,000, so 2500 becomes 0.0025. The text is the number as the log
    // prints it, without trailing zeros: 1.0 appears as 1, and a single micro-unit as 1e-06.
    struct Case {
        int64_t micros;
        double revenue;
        const char* text;
    } cases[] = {{2500, 0.0025, "0.0025"},
                 {1'000'000, 1.0, "1"},
                 {0, 0.0, "0"},
                 {12'345'678, 12.345678, "12.345678"},
                 {1, 1e-06, "1e-06"}};
    for (const Case& c : cases)
        AdReports::ReportAdRevenue(c.micros, "USD");
    auto revenue = Records("attribution", "ad_revenue");
    // Record i is compared with case i below, so the counts must agree before anything is indexed.
    ASSERT_EQ(revenue.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(revenue[i]["source"], "admob_sdk");
        EXPECT_EQ(revenue[i]["revenue"], cases[i].revenue) << cases[i].micros;
        EXPECT_EQ(revenue[i]["currency"], "USD");
        EXPECT_TRUE(
            log().Contains(std::string("AdRevenue Event: Revenue = ") + cases[i].text + "USD"))
            << cases[i].text;
    }
}

TEST_F(RevenueTest, OnlyTheRegisteredInitializerForwardsRevenue) {
    Make("Attribution")->AddComponent<sdk::AttributionStarter>();
    Make("Tenjin")->AddComponent<TenjinSdkInitializer>();
    Make("Tenjin (2)")->AddComponent<TenjinSdkInitializer>();
    // Two initializers exist but one report must give one record; if both forwarded it, the
    // revenue would be counted twice.
    AdReports::ReportAdRevenue(2500, "EUR");
    EXPECT_EQ(Records("attribution", "ad_revenue").size(), 1u);
}

TEST_F(RevenueTest, RevenueBeforeTheAttributionSdkStartedIsDropped) {
    // No AttributionStarter is made here, so the report finds no started SDK. It is dropped with a
    // log line.
    Make("Tenjin")->AddComponent<TenjinSdkInitializer>();
    AdReports::ReportAdRevenue(2500, "EUR");
    EXPECT_TRUE(Records("attribution", "ad_revenue").empty());
    EXPECT_TRUE(log().Contains("Attribution ad revenue from admob_sdk dropped"));
}

TEST_F(RevenueTest, TheInstallTrackerConnectsOncePerRunAndCollectsMediationRevenue) {
    auto* first = Make("Tenjin")->AddComponent<TenjinSdkInitializer>();
    Step();
    EXPECT_EQ(TenjinSdkInitializer::initializer(), first);
    ASSERT_TRUE(first->instance);
    EXPECT_EQ(first->tenjinKey, TenjinSdkInitializer::KeyFromConfiguration());
    EXPECT_FALSE(first->tenjinKey.empty());
    EXPECT_EQ(first->instance->appStoreType(), sdk::AppStoreType::GooglePlay);
    EXPECT_TRUE(first->instance->connected());

    auto* second = Make("Tenjin (2)")->AddComponent<TenjinSdkInitializer>();
    // The second component gets its step too, yet must stay without an instance and add no second
    // connect record.
    Step();
    EXPECT_FALSE(second->instance) << "once per run";
    EXPECT_EQ(Records("installtracking", "connect").size(), 1u);

    sdk::ads::AdInfo ad;
    ad.networkName = "house";
    ad.adUnitIdentifier = "0123456789abcdef";
    ad.adFormat = "REWARDED";
    ad.revenue = 0.01;
    // Raises the callback by hand in place of a paid ad. The amount is already in whole units and
    // arrives unchanged as 0.01; a single impression shows that the second initializer did not
    // listen as well.
    sdk::ads::Mediation::Callbacks().rewarded.revenuePaid.Invoke(ad.adUnitIdentifier, ad);
    auto impressions = Records("installtracking", "impression");
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0]["network"], "house");
    EXPECT_EQ(impressions[0]["revenue"], 0.01);
}

}  // namespace
}  // namespace analytics_testing
