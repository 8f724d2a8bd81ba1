/*
 * Checks the static ad settings: flags kept in Prefs, the app-open period rule, the reachability
 * check and the log markup. Each test begins with the empty store and default statics set up by
 * AdsTest, so the expected values on a fresh install come from defaults and not from an earlier
 * test.
 */
#include <gtest/gtest.h>

#include "tests/services/ads/AdsFixture.h"

namespace {

using ads_testing::AdsTest;

class AdConstantsTest : public AdsTest {};

TEST_F(AdConstantsTest, AFreshInstallShowsAdsAndOffersTheRateMenu) {
    EXPECT_TRUE(AdConstants::shouldDisplayAds());
    EXPECT_TRUE(AdConstants::shouldDisplayRateMenu());
    EXPECT_TRUE(AdConstants::shouldDisplayCPMenu());
    EXPECT_EQ(AdConstants::getGameSession(), 0);
    engine::Prefs::SetInt("ADS_KEY", 2);
    EXPECT_FALSE(AdConstants::shouldDisplayAds()) << "only 1 reads as on";
    AdConstants::EnableAds();
    EXPECT_TRUE(AdConstants::shouldDisplayAds());
    AdConstants::userHasRatedApp();
    // Rating the app is stored as 0, so the rate flag, like the ads flag, is switched off by that
    // value.
    EXPECT_EQ(engine::Prefs::GetInt("RATE_KEY"), 0);
}

TEST_F(AdConstantsTest, FirstAppOpenSessionPeriods) {
    struct Case {
        int session, period;
        bool expected;
    };
    // A positive period admits sessions it divides: 4 with 2 and 9 with 3 pass, while 3 with 2
    // leaves 1 and fails. Period 0 must not crash; it admits session 0 and refuses session 1.
    for (Case c : {Case{4, 2, true}, Case{3, 2, false}, Case{0, 0, true}, Case{1, 0, false},
                   Case{5, -1, true}, Case{9, 3, true}}) {
        engine::Prefs::SetInt("GameSession", c.session);
        AdConstants::firstAppOpenSession = c.period;
        EXPECT_EQ(AdConstants::CanShowFirstAppOpen(), c.expected)
            << c.session << " sessions, period " << c.period;
    }
}

TEST_F(AdConstantsTest, InternetStatusFollowsTheDevicesReachability) {
    // Install hands back a reference to the installed object, which lets the test change the
    // status while it is in use.
    auto& network = engine::Platform::Install(
        std::make_unique<engine::ScriptedReachability>(engine::NetworkReachability::NotReachable));
    EXPECT_FALSE(AdConstants::isInternetReachable());
    network.setStatus(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(AdConstants::GetInternetStatus());
}

TEST_F(AdConstantsTest, ColorizeMarksUpLogText) {
    EXPECT_EQ(AdConstants::Colorize("Fetched", "green", true),
              "<color=green><b>Fetched</b></color>");
    EXPECT_EQ(AdConstants::Colorize("Failed", "red", false), "<color=red>Failed</color>");
}

}  // namespace
