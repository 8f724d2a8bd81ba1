/*
 * Covers the two view formats, the banner and the MRec, from creation at start-up through showing,
 * hiding and failed loads. Switches and controller settings are put in place before the ads start,
 * because the views are shaped then. The tests read the result from the SDK's own view records,
 * looked up by format and unit id, and compare it with the controller's flags and the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/services/ads/AdsFixture.h"

namespace {

using ads_testing::AdsTest;
using sdk::ads::AdFormat;
using sdk::ads::Mediation;

class BannerAdsTest : public AdsTest {
protected:
    // The lookup gives null when no such view was created, so tests assert on it before reading
    // its fields.
    const sdk::ads::AdView* Banner() const {
        return Mediation::FindView(AdFormat::Banner, controller->bannerAdUnitId);
    }
    const sdk::ads::AdView* MRec() const {
        return Mediation::FindView(AdFormat::MRec, controller->mrecAdUnitId);
    }
};

TEST_F(BannerAdsTest, TheFirstBannerLoadShowsItOnceAsBannerOnStart) {
    Control("ads.refresh", "5");
    StartAds();
    ASSERT_NE(Banner(), nullptr);
    EXPECT_TRUE(Banner()->visible);
    EXPECT_EQ(Banner()->placement, "BannerOnStart");
    EXPECT_EQ(Banner()->position, sdk::ads::BannerPosition::BottomCenter);
    EXPECT_EQ(Banner()->width, 320.0f);
    EXPECT_TRUE(controller->isBannerAdShowing);
    // The first show clears this flag, which is why later refresh loads do not show the banner
    // again.
    EXPECT_FALSE(controller->showBannerOnIntialization);
    Advance(12.0f);
    // In 12 s with a refresh every 5 s, loads come at the start and about 5 s and 10 s later,
    // hence at least three.
    EXPECT_GE(log().Count("-------- Banner ad loaded --------"), 3) << "the SDK's refreshes";
    EXPECT_EQ(log().Count("-------- Showing Banner ad --------"), 1);
}

TEST_F(BannerAdsTest, SceneSettingsShapeTheBanner) {
    MakeController();
    controller->isSmartBanner = true;
    controller->isAdaptiveBanner = true;
    controller->shouldHaveBannerBg = true;
    controller->showBannerOnIntialization = false;
    controller->bannerPosition = sdk::ads::BannerPosition::TopCenter;
    StartAds();
    ASSERT_NE(Banner(), nullptr);
    EXPECT_EQ(Banner()->width, static_cast<float>(engine::Platform::screen().width()));
    EXPECT_EQ(Banner()->extraParameters.at("adaptive_banner"), "true");
    EXPECT_EQ(Banner()->background, engine::Color::black());
    EXPECT_EQ(Banner()->position, sdk::ads::BannerPosition::TopCenter);
    EXPECT_FALSE(Banner()->visible);
    EXPECT_FALSE(log().Contains("-------- Loading Banner ad --------"));
}

TEST_F(BannerAdsTest, TheMRecLoadsOnItsFirstShowAndFailuresAreOnlyCounted) {
    std::vector<BannerAdTypes> loaded;
    AdReports::viewLoaded.Add([&](BannerAdTypes type) { loaded.push_back(type); });
    controller = MakeController();
    controller->showBannerOnIntialization = false;
    StartAds();
    ASSERT_NE(MRec(), nullptr);
    // Start-up creates the MRec view but loads nothing into it; the first show triggers the load.
    EXPECT_FALSE(MRec()->loaded);
    controller->ShowBannerAd(BannerAdTypes::NATIVE, "revive_panel");
    EXPECT_TRUE(log().Contains("$$Tag: Showing MRec "));
    Advance(0.5f);
    EXPECT_TRUE(controller->isMRECBannerAdShowing);
    EXPECT_EQ(MRec()->placement, "revive_panel");
    EXPECT_EQ(loaded, std::vector<BannerAdTypes>{BannerAdTypes::NATIVE});
    controller->HideMRec();
    EXPECT_FALSE(MRec()->visible);

    Control("ads.mrec.fill", "0");
    sdk::ads::Mediation::LoadMRec(controller->mrecAdUnitId);
    Advance(10.0f);
    // Ten seconds leave room for further attempts, so a count still at 1 means that the failure
    // started no retry.
    EXPECT_EQ(controller->mRecRetryAttempt, 1) << "no reload is scheduled";
}

TEST_F(BannerAdsTest, RemovedAdsShowNoViewButAnMRecOnScreenStaysUntilHidden) {
    StartAds();
    controller->ShowBannerAd(BannerAdTypes::NATIVE, "Setting_panel");
    Advance(0.5f);
    ASSERT_TRUE(MRec()->visible);
    AdConstants::disableAds();
    // Disabling ads hides the banner at once but leaves the visible MRec alone; that needs an
    // explicit hide.
    EXPECT_FALSE(Banner()->visible);
    controller->ShowBannerAd(BannerAdTypes::BANNER, "Banner");
    EXPECT_FALSE(Banner()->visible);
    EXPECT_TRUE(MRec()->visible);
    controller->HideBannerAd(BannerAdTypes::NATIVE);
    EXPECT_FALSE(MRec()->visible);
}

TEST_F(BannerAdsTest, DeviceTiersCanSwitchTheMRecOff) {
    // Set before the start, so the view is not created. A later show request must then stop before
    // it reaches the SDK, whose log would complain about the absent view.
    AdConstants::showNativeBannerAd = false;
    StartAds();
    EXPECT_EQ(MRec(), nullptr);
    controller->ShowMRec("vip_panel");
    Advance(1.0f);
    EXPECT_FALSE(log().Contains("never created"));
}

}  // namespace
