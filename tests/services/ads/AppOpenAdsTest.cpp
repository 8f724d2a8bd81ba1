/*
 * Checks when app-open ads appear: on a return to the foreground, and once at launch from the
 * second launch on. Each test sets switches, preferences or a scene before starting the ads, then
 * moves the clock. Placements of paid app-open ads collect in a list that serves as the record of
 * what was shown. A shared flag marks that another ad was on screen, and the next return to the
 * foreground consumes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/services/ads/AdsFixture.h"

namespace {

using ads_testing::AdsTest;

class AppOpenAdsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The handler is added after the base set-up, which puts the reports at their defaults.
        // Filtering on the format keeps other ads' revenue out of the list.
        AdReports::paidAd.Add([this](const std::string& placement, const sdk::ads::AdInfo& ad) {
            if (ad.adFormat == "APPOPEN") appOpenShown.push_back(placement);
        });
    }
    void ReturnToForeground() {
        world().SendApplicationPause(true);
        world().SendApplicationPause(false);
        Advance(6.0f);  // shown and closed again, if one was shown
    }
    void Loader() {
        // The order gives the scene indices: Loader is 0, the first scene, and MainMenu is 1.
        AddScene("Loader", [] { engine::GameObject::Create("Loader"); });
        AddScene("MainMenu", [] { engine::GameObject::Create("Menu"); });
    }
    std::vector<std::string> appOpenShown;
};

TEST_F(AppOpenAdsTest, AnotherAdsReturnToTheForegroundShowsNoAppOpenAd) {
    StartAdsAndWaitForSpacing();
    controller->ShowInterstitial("Inter_plybtn");
    ASSERT_TRUE(RunUntil([] { return !sdk::ads::Mediation::Showing(); }, 10.0f));
    Advance(1.0f);
    EXPECT_TRUE(log().Contains("=============> Calling App Open Ads <==============="));
    EXPECT_TRUE(appOpenShown.empty());
    EXPECT_FALSE(AdConstants::IsAdWasShowing) << "consumed by that return";

    ReturnToForeground();
    EXPECT_EQ(appOpenShown, std::vector<std::string>{"AppOpenOnResume"});
    EXPECT_TRUE(log().Contains("=============> Closed App Open Ads <==============="));
    EXPECT_FALSE(AdConstants::IsAdWasShowing)
        << "the app-open ad's own return was suppressed, and nothing else followed";
    EXPECT_EQ(appOpenShown.size(), 1u);
    Advance(1.0f);
    ReturnToForeground();
    EXPECT_EQ(appOpenShown.size(), 2u);
}

TEST_F(AppOpenAdsTest, TheRemoteSwitchOrRemovedAdsKeepAppOpenAdsAway) {
    // Switched off before the start, so no app-open ad is set up; switching it on later does not
    // make up for that.
    AdRemoteValues::Use_AppOpen_Ad = false;
    StartAds();
    ReturnToForeground();
    EXPECT_FALSE(log().Contains("Initializing App Open Ad"));
    AdRemoteValues::Use_AppOpen_Ad = true;
    ReturnToForeground();
    EXPECT_TRUE(appOpenShown.empty()) << "nothing was set up or loaded in this run";

    AdConstants::disableAds();
    ReturnToForeground();
    EXPECT_TRUE(appOpenShown.empty());
}

TEST_F(AppOpenAdsTest, NoLaunchAdOnTheFirstLaunch) {
    Loader();
    world().LoadScene(0);
    Step();
    StartAds();
    Advance(3.0f);
    EXPECT_TRUE(appOpenShown.empty());
    // This stored value is what marks the next launch as a later one; the following tests write it
    // themselves to simulate that.
    EXPECT_EQ(engine::Prefs::GetInt("AppOpenSplash"), 1);
}

TEST_F(AppOpenAdsTest, FromTheSecondLaunchOneLaunchAdWhileTheFirstSceneShows) {
    engine::Prefs::SetInt("AppOpenSplash", 1);
    Loader();
    world().LoadScene(0);
    Step();
    StartAds();
    Advance(6.0f);
    EXPECT_EQ(appOpenShown, std::vector<std::string>{"AppOpenFirstTime"});
    EXPECT_FALSE(controller->showMaxOpenAdOnSplashSecondTime) << "at most one per run";
    Advance(3.0f);
    EXPECT_EQ(appOpenShown.size(), 1u) << "the next load shows nothing by itself";
}

TEST_F(AppOpenAdsTest, NoLaunchAdOnceTheFirstSceneWasLeft) {
    engine::Prefs::SetInt("AppOpenSplash", 1);
    Loader();
    // Scene 1 is already active when the ads start, so the launch ad has missed its moment.
    world().LoadScene(1);
    Step();
    StartAds();
    Advance(3.0f);
    EXPECT_TRUE(appOpenShown.empty());
}

TEST_F(AppOpenAdsTest, FailedAppOpenLoadsRetryWithoutResettingTheirCount) {
    Control("ads.appopen.fill", "0");
    StartAds();
    Advance(7.0f);
    EXPECT_EQ(controller->appOpenRetryAttempt, 3) << "failures at about 0, 2 and 6 s";
    Control("ads.appopen.fill", "1");
    // The waits double: 2 s, 4 s, then 8 s after the failure at 6 s. The next attempt falls at
    // about 14 s, inside the 7 + 9 = 16 s run here.
    Advance(9.0f);
    EXPECT_TRUE(log().Contains("=============> Loaded App Open Ads <==============="));
    EXPECT_EQ(controller->appOpenRetryAttempt, 3);
}

}  // namespace
