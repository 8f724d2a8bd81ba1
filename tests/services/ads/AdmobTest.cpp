/*
 * Checks how the second ad network's banners work beside the mediation's banner. SetUp brings up
 * the facade and the controller first, so a mediation banner exists before a collapsible one is
 * requested. From there the collapsible banner hides it while showing and must give the place back
 * however it ends. Static flags on AdmobAds carry the gate, the showing state and the last click
 * between the component and the application's pause events. The last test covers the separate top
 * banner of AdmobManager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "services/ads/AdmobManager.h"
#include "tests/services/ads/AdsFixture.h"

namespace {

using ads_testing::AdsTest;

class AdmobTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // These follow the base SetUp because it resets the controls to their defaults and would
        // undo them.
        Control("ads.network2.latency", "0.1");
        Control("ads.network2.init_latency", "0.1");
        MakeFacade();
        StartAds();
    }
    bool MediationBannerVisible() const {
        const sdk::ads::AdView* view =
            sdk::ads::Mediation::FindView(sdk::ads::AdFormat::Banner, controller->bannerAdUnitId);
        // A view that was never made counts as not visible, the same as a hidden one.
        return view != nullptr && view->visible;
    }
    // A collapsible banner whose gate is open, started like the scene starts it.
    AdmobAds* Collapsible() {
        // The gate is opened before the step that starts the component; otherwise no banner would
        // be requested, as the test of the gate shows.
        AdmobAds::isBannerCalledFirstTime = true;
        auto* ads = Make("AdmobAds")->AddComponent<AdmobAds>();
        Step();
        return ads;
    }
};

TEST_F(AdmobTest, ACollapsibleBannerTakesTheMediationBannersPlace) {
    AdmobAds* ads = Collapsible();
    EXPECT_EQ(ads->adUnitId, AdmobAds::TestBannerAdUnitId()) << "test ads";
    Advance(1.0f);
    EXPECT_TRUE(log().Contains("Test_RequestAdmobCall"));
    EXPECT_TRUE(log().Contains("Banner is collapsible."));
    EXPECT_TRUE(AdmobAds::isBannerShowing);
    ASSERT_TRUE(ads->bannerView);
    EXPECT_EQ(ads->bannerView->position(), sdk::adnetwork::AdPosition::Bottom);
    EXPECT_FALSE(MediationBannerVisible());
    // The log still holds one request after this second call, so it was dropped because a banner
    // is up.
    ads->RequestBanner();
    EXPECT_EQ(log().Count("Test_RequestAdmobCall"), 1) << "not while one is showing";
}

TEST_F(AdmobTest, EveryWayTheCollapsibleBannerEndsBringsTheMediationBannerBack) {
    struct Case {
        const char* name;
        const char* fill;
        const char* collapsible;
        const char* expand;
        const char* line;
    };
    // The cases are an ad that loads but cannot collapse, an ad that does not load, and one that
    // is expanded and closed again.
    for (Case c : {Case{"not collapsible", "1", "0", "0", "Banner is not collapsible."},
                   Case{"load failed", "0", "1", "0",
                        "Banner view failed to load an ad with error : Code: 3, Message: No fill."},
                   Case{"expanded content closed", "1", "1", "1",
                        "Banner view full screen content closed."}}) {
        SCOPED_TRACE(c.name);
        Control("ads.network2.fill", c.fill);
        Control("ads.network2.collapsible", c.collapsible);
        Control("ads.network2.expand", c.expand);
        AdmobAds* ads = Collapsible();
        // Five seconds cover the load and, in the last case, the time until the expanded content
        // is closed.
        Advance(5.0f);
        EXPECT_TRUE(log().Contains(c.line));
        EXPECT_FALSE(ads->bannerView);
        EXPECT_FALSE(AdmobAds::isBannerShowing);
        EXPECT_TRUE(MediationBannerVisible());
        // The component is removed and a frame run, so the next case starts with a new one instead
        // of two side by side.
        engine::Destroy(&ads->gameObject());
        Step();
    }
}

TEST_F(AdmobTest, PaidImpressionsGoToAttribution) {
    std::vector<AdRevenueRecord> records;
    AdReports::adRevenue.Add([&](const AdRevenueRecord& record) { records.push_back(record); });
    Collapsible();
    Advance(1.0f);
    // The network reports millionths of the currency unit: 2500 / 1,000,000 = 0.0025, the revenue
    // that the record must carry.
    EXPECT_TRUE(log().Contains("Banner view paid 2500 USD."));
    EXPECT_TRUE(log().Contains("AdRevenue Event: Revenue = 0.0025USD"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].source, "admob_sdk");
    EXPECT_FLOAT_EQ(records[0].revenue, 0.0025f);
}

TEST_F(AdmobTest, TheGateOpensOnTheFirstReturnToTheGame) {
    auto* ads = Make("AdmobAds")->AddComponent<AdmobAds>();
    Advance(1.0f);
    EXPECT_FALSE(ads->bannerView) << "the gate is shut at start";
    // Leaving and coming back opens the gate, and the banner is then requested without another
    // call by the test.
    world().SendApplicationPause(true);
    world().SendApplicationPause(false);
    Advance(1.0f);
    EXPECT_TRUE(log().Contains("Test_RequestAdmobCall"));
    EXPECT_TRUE(AdmobAds::isBannerShowing);
}

TEST_F(AdmobTest, AClickIsRememberedUntilTheNextReturnToTheForeground) {
    Control("ads.network2.click", "1");
    Collapsible();
    Advance(1.0f);
    EXPECT_TRUE(AdmobAds::isBannerAdClicked);
    EXPECT_TRUE(log().Contains("Banner view was clicked."));
    // Just the return is sent, since that is the half of the pause event that must clear the
    // click.
    world().SendApplicationPause(false);
    EXPECT_FALSE(AdmobAds::isBannerAdClicked);
}

TEST_F(AdmobTest, TheTopBannerIsMadeAndLoadedOnItsFirstShow) {
    auto* manager = Make("AdmobManager")->AddComponent<AdmobManager>();
    EXPECT_EQ(AdmobManager::instance.get(), manager);
    EXPECT_FALSE(manager->adUnitId_Banner.empty()) << "from configuration";
    // The first call finds no view, so it creates one and loads it; the later call finds the
    // banner loaded and takes the other branch.
    manager->ShowBanner();
    EXPECT_TRUE(log().Contains("Admob Show else Load Call"));
    EXPECT_TRUE(log().Contains("Admob Creating banner view"));
    ASSERT_TRUE(manager->bannerView);
    EXPECT_EQ(manager->bannerView->position(), sdk::adnetwork::AdPosition::Top);
    EXPECT_EQ(manager->bannerView->size().width, engine::Platform::screen().width());
    Advance(1.0f);
    EXPECT_TRUE(manager->hasBanner);
    EXPECT_TRUE(log().Contains("Admob Banner view loaded an ad with response : "));
    EXPECT_TRUE(log().Contains("Admob ad_impression--Banner"));
    manager->ShowBanner();
    EXPECT_TRUE(log().Contains("Admob Show Banner Available"));

    // A failed reload has to clear hasBanner even though an earlier banner had loaded, or a later
    // show would count on an ad that is not there.
    Control("ads.network2.fill", "0");
    manager->LoadAd();
    Advance(1.0f);
    EXPECT_FALSE(manager->hasBanner);
    EXPECT_TRUE(log().Contains("Admob Banner view failed to load an ad with error : No fill."));
}

}  // namespace
