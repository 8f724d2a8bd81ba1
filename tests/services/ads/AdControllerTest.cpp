/*
 * Drives AdController through start-up, loading, showing and closing ads against the simulated
 * mediation, in game time. Tests set controls and listeners first, then start the controller
 * through the fixture, and judge it by its availability answers, the mediation's state, the
 * callbacks raised and the log. Because the log carries game times, it also serves to measure
 * retry delays. Availability is stricter than the mediation's readiness: a loaded ad can still be
 * held back by the spacing rules.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Alert.h"
#include "services/ads/DeviceSettingsManager.h"
#include "services/ads/InappReviewManager.h"
#include "tests/services/ads/AdsFixture.h"

namespace {

using ads_testing::AdsTest;

class AdControllerTest : public AdsTest {
protected:
    // Game times of the log lines that contain `text`.
    std::vector<double> TimesOf(const std::string& text) const {
        std::vector<double> times;
        for (const engine::LogLine& line : log().lines) {
            if (line.message.find(text) != std::string::npos) times.push_back(line.time);
        }
        return times;
    }
};

TEST_F(AdControllerTest, StartUpSetsUpEveryFormatInOrderAndCountsTheLaunch) {
    // The settings component has to be on the object before the start, since the settings line is
    // expected first in the log.
    MakeController()->gameObject().AddComponent<DeviceSettingsManager>();
    // The session is counted when the component is made, before StartAdController is called.
    EXPECT_EQ(AdConstants::getGameSession(), 1);
    int additions = 0;
    AdController::maxSdkInitializationAddition.Add([&] { ++additions; });
    StartAds();
    EXPECT_EQ(engine::Prefs::GetInt("AppOpenSplash"), 1);
    EXPECT_FALSE(controller->showMaxOpenAdOnSplashSecondTime) << "first launch";
    EXPECT_TRUE(engine::Platform::screen().keepAwake());
    EXPECT_NE(controller->gameObject().GetComponent<InappReviewManager>(), nullptr);
    EXPECT_TRUE(sdk::ads::Mediation::HasUserConsent());
    EXPECT_FALSE(sdk::ads::Mediation::IsDoNotSell());
    EXPECT_EQ(sdk::ads::Mediation::ExtraParameter("pisw"), "true");
    EXPECT_EQ(additions, 1);

    std::vector<std::string> order;
    for (const char* line :
         {"Current Ads Settings", "MAX SDK Initialized", "-------- Initializing Banner ad --------",
          "-------- Initializing MRec Banner Ad  --------",
          "-------- Initializing interstitial Ad --------",
          "-------- Initializing Rewarded Ad --------",
          "-------- Initializing App Open Ad --------"}) {
        // Exactly one match per line is needed, or the position looked up below could belong to a
        // different occurrence.
        ASSERT_EQ(TimesOf(line).size(), 1u) << line;
        order.push_back(line);
    }
    auto messages = log().Messages();
    auto position = [&](const std::string& text) {
        for (size_t i = 0; i < messages.size(); ++i)
            if (messages[i].find(text) != std::string::npos) return i;
        // A text that is not found gets a position past the last message.
        return messages.size();
    };
    // Comparing neighbours is enough: if each line comes before the next one, the whole sequence
    // is in order.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(position(order[i - 1]), position(order[i])) << order[i];
    EXPECT_TRUE(log().Contains("-------- Interstitial loaded --------"));
    EXPECT_TRUE(log().Contains("-------- Rewarded ad loaded --------"));
}

TEST_F(AdControllerTest, NothingIsAvailableBeforeTheSdkHasStarted) {
    // The controller is started directly here because StartAds asserts that the SDK becomes
    // initialised, which this control prevents. Ten seconds is far beyond the 0.1 second latencies
    // of the fixture.
    Control("ads.no_init", "1");
    MakeController()->StartAdController();
    Advance(10.0f);
    EXPECT_FALSE(controller->IsInterstitialAdAvailable());
    EXPECT_FALSE(controller->IsRewardedAdAvailable());
    EXPECT_FALSE(controller->IsAppOpenAdAvailable());
}

TEST_F(AdControllerTest, InterstitialsKeepTheirSpacingAfterStartUpAndAfterEachClose) {
    // The spacing is set before the start, so the wait that follows set-up already uses 8 seconds.
    AdRemoteValues::delayBtwAds = 8;
    StartAds();
    // The mediation has an ad loaded, so the refusal on the next line can come from the spacing
    // and not from a missing ad.
    ASSERT_TRUE(sdk::ads::Mediation::IsInterstitialReady(controller->interstitialAdUnitId));
    EXPECT_FALSE(controller->IsInterstitialAdAvailable()) << "within the spacing after set-up";
    // StartAds has already let about 0.5 seconds pass since initialisation, so this makes 7.0 of
    // the 8 seconds; the next step brings it to about 8.0.
    Advance(6.5f);
    EXPECT_FALSE(controller->IsInterstitialAdAvailable());
    Advance(1.0f);
    ASSERT_TRUE(controller->IsInterstitialAdAvailable());

    controller->ShowAd(AdType::INTERSTITIAL, "Inter_timer_ad");
    ASSERT_TRUE(RunUntil(
        [this] { return log().Contains("-------- Interstitial dismissed --------"); }, 10.0f));
    Advance(1.0f);
    ASSERT_TRUE(sdk::ads::Mediation::IsInterstitialReady(controller->interstitialAdUnitId))
        << "the next one was loaded at once";
    EXPECT_FALSE(controller->IsInterstitialAdAvailable());
    // Counted from the close, 1.0 + 6.5 = 7.5 seconds is still too early, and the further 0.7
    // gives 8.2, which is past the spacing.
    Advance(6.5f);
    EXPECT_FALSE(controller->IsInterstitialAdAvailable());
    Advance(0.7f);
    EXPECT_TRUE(controller->IsInterstitialAdAvailable());
}

TEST_F(AdControllerTest, ARewardedAdWithinTwoSecondsOfTheLastOneClosingIsNotAvailable) {
    StartAdsAndWaitForSpacing();
    controller->ShowRewardedAd("Cash");
    ASSERT_TRUE(RunUntil([] { return !sdk::ads::Mediation::Showing(); }, 10.0f));
    Advance(0.5f);
    // The next ad is loaded within half a second of the close, which leaves the two-second rule as
    // the reason for the refusal.
    ASSERT_TRUE(sdk::ads::Mediation::IsRewardedAdReady(controller->rewardedAdUnitId));
    EXPECT_FALSE(controller->IsRewardedAdAvailable());
    // Together with the 0.5 above this makes 2.1 seconds since the close.
    Advance(1.6f);
    EXPECT_TRUE(controller->IsRewardedAdAvailable());
}

TEST_F(AdControllerTest, FailedLoadsBackOffDoublingUpToSixtyFourSeconds) {
    Control("ads.interstitial.fill", "0");
    Control("ads.banner.fill", "0");
    // Without latency a failure follows its request at once, so the gap between two failures is
    // the back-off delay itself.
    Control("ads.latency", "0");
    StartAds();
    // The expected delays add up to 190 seconds and one more of 64 makes 254, so 260 seconds hold
    // at least the eight failures needed for seven gaps.
    Advance(260.0f);
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
    for (const char* failure : {"Interstitial failed to load with error code: NoFill",
                                "Banner ad failed to load with error code: NoFill"}) {
        std::vector<double> times = TimesOf(failure);
        ASSERT_GE(times.size(), expected.size() + 1) << failure;
        for (size_t i = 0; i < expected.size(); ++i) {
            double gap = times[i + 1] - times[i];
            // The small allowance below is for rounding of the times; the larger one above leaves
            // room for a retry that has to wait for the next frame.
            EXPECT_GE(gap, expected[i] - 1e-3) << failure << " after failure " << i + 1;
            EXPECT_LT(gap, expected[i] + 0.1) << failure << " after failure " << i + 1;
        }
    }
    EXPECT_GE(controller->interstitialRetryAttempt, 8);
    Control("ads.interstitial.fill", "1");
    // The longest delay is 64 seconds, so a pending retry falls due within these 65 and finds an
    // ad.
    Advance(65.0f);
    EXPECT_EQ(controller->interstitialRetryAttempt, 0) << "a success resets the count";
}

TEST_F(AdControllerTest, AClosedRewardedAdRaisesExactlyOneOfRewardAndCancel) {
    struct Case {
        const char* closeEarly;
        int rewards;
        int cancels;
        const char* line;
    };
    // Both cases run on one controller, so the second also shows that the first left no state
    // behind that would spoil it.
    for (Case c : {Case{"0", 1, 0, "-------- Gave Reward --------"},
                   Case{"1", 0, 1, "-------- Reward Skipped --------"}}) {
        SCOPED_TRACE(c.line);
        int rewards = 0, cancels = 0;
        // The listener refers to a counter that dies with this pass, so it must be out of the list
        // before the next pass; the controller empties the reward list itself, as checked below.
        AdController::gaveRewardMethod.Add([&] { ++rewards; });
        AdController::cancelRewardedAdMethod.Add([&] { ++cancels; });
        Control("ads.close_early", c.closeEarly);
        if (controller == nullptr) StartAdsAndWaitForSpacing();
        // After the first pass this wait has to cover both the reload and the two-second rule for
        // rewarded ads.
        ASSERT_TRUE(RunUntil([this] { return controller->IsRewardedAdAvailable(); }, 5.0f));
        controller->ShowAd(AdType::REWARDED, "Revive");
        EXPECT_TRUE(AdConstants::resumeFromAds);
        ASSERT_TRUE(RunUntil([] { return !sdk::ads::Mediation::Showing(); }, 10.0f));
        // One more frame lets the controller act on the close before the counts are read.
        Step();
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_TRUE(log().Contains(c.line));
        EXPECT_EQ(AdController::gaveRewardMethod.Count(), 0) << "emptied after each decision";
        EXPECT_FALSE(AdConstants::resumeFromAds);
        // Cleared by hand because the reward pass raises no cancel, and its listener would
        // otherwise stay on with a dangling reference to the counter.
        AdController::cancelRewardedAdMethod.Clear();
    }
}

TEST_F(AdControllerTest, AnUnavailableRewardedAdShowsTheTryLaterAlertAndLoads) {
    Control("ads.rewarded.fill", "0");
    StartAds();
    int noVideo = 0;
    AdController::noRewardedVideoMethod.Add([&] { ++noVideo; });
    controller->ShowRewardedAd("Cash");
    EXPECT_TRUE(log().Contains("-------- Rewarded Ad is not ready yet --------"));
    EXPECT_EQ(noVideo, 1);
    ASSERT_NE(engine::Alert::Current(), nullptr);
    EXPECT_EQ(engine::Alert::Current()->title, "Try Later");
    EXPECT_EQ(engine::Alert::Current()->message, "Ad is Not Available right now.");
    ASSERT_TRUE(controller->alert);
    // The handle is tested again after closing: it must turn false by itself, with no reset by the
    // test.
    controller->alert->Close();
    EXPECT_FALSE(controller->alert) << "the handle goes with the alert";
}

TEST_F(AdControllerTest, GameSoundGoesOffForAFullScreenAdAndComesBack) {
    std::vector<bool> sound;
    // Added before start-up, so the exact sequence below also proves that starting the ads does
    // not touch the sound.
    AdController::updateGameSoundMethod.Add([&](bool on) { sound.push_back(on); });
    StartAdsAndWaitForSpacing();
    controller->ShowInterstitial("Inter_plybtn");
    ASSERT_TRUE(RunUntil([] { return !sdk::ads::Mediation::Showing(); }, 10.0f));
    Step();
    EXPECT_EQ(sound, (std::vector<bool>{false, true}));
    EXPECT_TRUE(log().Contains("-------- Game Sound => OFF --------"));
    EXPECT_TRUE(log().Contains("-------- Game Sound => ON --------"));
}

TEST_F(AdControllerTest, RemovedAdsStopInterstitialsButNotRewardedAds) {
    StartAdsAndWaitForSpacing();
    AdConstants::disableAds();
    EXPECT_EQ(engine::Prefs::GetInt("ADS_KEY"), 0);
    EXPECT_TRUE(log().Contains("-------- Hiding Banner ad --------"));
    EXPECT_FALSE(controller->IsInterstitialAdAvailable());
    // Asked for first on purpose: had this interstitial opened, the format check below would not
    // find a rewarded ad.
    controller->ShowAd(AdType::INTERSTITIAL, "Inter_norevive");
    controller->ShowAd(AdType::REWARDED, "Revive");
    Step();
    ASSERT_NE(sdk::ads::Mediation::Showing(), nullptr);
    EXPECT_EQ(sdk::ads::Mediation::Showing()->format, sdk::ads::AdFormat::Rewarded);
}

TEST_F(AdControllerTest, ALaunchAfterAdsWereRemovedSetsUpOnlyRewardedAds) {
    // Written before the start because the set-up reads the flag to decide which formats to
    // initialise; the previous test covers removal while running.
    engine::Prefs::SetInt("ADS_KEY", 0);
    StartAds();
    for (const char* line : {"Initializing Banner ad", "Initializing MRec",
                             "Initializing interstitial", "Initializing App Open Ad"}) {
        EXPECT_FALSE(log().Contains(line)) << line;
    }
    EXPECT_TRUE(log().Contains("-------- Initializing Rewarded Ad --------"));
    Advance(3.0f);
    EXPECT_TRUE(controller->IsRewardedAdAvailable());
}

TEST_F(AdControllerTest, ADuplicateControllerCountsASessionAndRemovesItself) {
    MakeController();
    AdController* second = Make("Another")->AddComponent<AdController>();
    EXPECT_EQ(AdConstants::getGameSession(), 2);
    EXPECT_EQ(AdController::instance.get(), controller);
    // The reference can be tested after the object is gone, which the raw pointer cannot. The
    // duplicate is expected to be gone after one frame.
    engine::Ref<AdController> doomed(second);
    Step();
    EXPECT_FALSE(doomed);
}

TEST_F(AdControllerTest, TheRatePromptReachesTheReviewComponentUntilTheUserHasRated) {
    StartAds();
    auto* review = controller->gameObject().GetComponent<InappReviewManager>();
    ASSERT_NE(review, nullptr);
    controller->PromptRateMenu(0);
    EXPECT_EQ(review->requests(), 1);
    AdConstants::userHasRatedApp();
    // The same call is ignored now, so the count stays at 1.
    controller->PromptRateMenu(0);
    EXPECT_EQ(review->requests(), 1);
}

TEST_F(AdControllerTest, InstanceWithoutAControllerLogsAnError) {
    // No controller is made by the fixture on its own, so the accessor has nothing to return; it
    // gives null and logs instead of creating one.
    EXPECT_EQ(AdController::Instance(), nullptr);
    EXPECT_TRUE(log().Contains(
        "AdController instance is null. Make sure the instance is initialized before accessing "
        "it."));
}

TEST_F(AdControllerTest, FormatsAndRevenueAreReportedToAnalytics) {
    std::vector<AdType> shown;
    std::vector<BannerAdTypes> views;
    std::vector<std::string> paid;
    // The listeners go in before start-up because the banner loads, and is paid for, during it.
    AdReports::adShown.Add([&](AdType type) { shown.push_back(type); });
    AdReports::viewLoaded.Add([&](BannerAdTypes type) { views.push_back(type); });
    AdReports::paidAd.Add([&](const std::string& placement, const sdk::ads::AdInfo& ad) {
        paid.push_back(placement + " " + ad.adFormat);
    });
    StartAdsAndWaitForSpacing();
    controller->ShowRewardedAd("Special_punch");
    ASSERT_TRUE(RunUntil([] { return !sdk::ads::Mediation::Showing(); }, 10.0f));
    // Whole lists are compared, so a report that came twice or for another format would fail too.
    // The paid list also fixes the order: the start-up banner comes before the rewarded ad.
    EXPECT_EQ(shown, std::vector<AdType>{AdType::REWARDED});
    EXPECT_EQ(views, std::vector<BannerAdTypes>{BannerAdTypes::BANNER});
    EXPECT_EQ(paid, (std::vector<std::string>{"BannerOnStart BANNER", "Special_punch REWARDED"}));
}

}  // namespace
