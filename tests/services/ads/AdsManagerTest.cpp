/*
 * Drives the ads facade against a simulated ad SDK: rewarded and interstitial requests, removed or
 * disabled ads, calls with no controller, the ad-break count-down and the singleton base. Most
 * tests build the facade, start the ads, issue a request, then move the clock with Step, Advance
 * or RunUntil before reading results. Outcomes show in counters bumped by callbacks, in the
 * controller's static events and in the SDK's list of what is on screen. The ad-break tests also
 * register two hooks, a tutorial query and an offer opener, which the count-down consults when it
 * expires.
 */
#include <gtest/gtest.h>

#include "services/ads/GenericSingletonClass.h"
#include "tests/services/ads/AdsFixture.h"

namespace {

using ads_testing::AdsTest;

class AdsManagerTest : public AdsTest {
protected:
    void ShowRewarded(const std::string& placement, int* runs) {
        // The action keeps the caller's pointer, so the counter must live until the request has
        // been settled or dropped.
        facade->ShowRewardedAd(placement, [runs] { ++*runs; });
    }
    bool WaitUntilClosed() {
        // This also succeeds when nothing was ever shown, so a test that needs proof of an ad
        // checks the reward count as well.
        return RunUntil([] { return !sdk::ads::Mediation::Showing(); }, 10.0f);
    }
    bool WaitUntilRewardedAvailable() {
        return RunUntil([this] { return controller->IsRewardedAdAvailable(); }, 10.0f);
    }
    int Subscribed() const {
        // Counts are never negative, so a sum of zero proves that all three events are empty at
        // once.
        return AdController::gaveRewardMethod.Count() +
               AdController::cancelRewardedAdMethod.Count() +
               AdController::noRewardedVideoMethod.Count();
    }
};

TEST_F(AdsManagerTest, TheRewardRunsOnlyWhenEarnedAndLeavesNoHandlerEitherWay) {
    MakeFacade();
    StartAdsAndWaitForSpacing();
    int watched = 0, skipped = 0;
    ShowRewarded("Vip_client", &watched);
    EXPECT_TRUE(log().Contains("========== Rewarded Ad Available =========="));
    EXPECT_EQ(watched, 0) << "never while the ad is on screen";
    ASSERT_TRUE(WaitUntilClosed());
    // One more frame passes after the close before the count is read, so a reward delivered on
    // that frame is included.
    Step();
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(Subscribed(), 0);

    // From here the ad closes before the reward is earned. The first request's count must stay at
    // 1 too, which shows that its handler is not called again.
    Control("ads.close_early", "1");
    ASSERT_TRUE(WaitUntilRewardedAvailable());
    ShowRewarded("Revive", &skipped);
    ASSERT_TRUE(WaitUntilClosed());
    Step();
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(Subscribed(), 0);
}

// A failed display used to leave its handlers subscribed, so the next earned reward also paid
// out the failed request's action.
TEST_F(AdsManagerTest, AFailedDisplayDropsThatRequestsHandlers) {
    MakeFacade();
    StartAdsAndWaitForSpacing();
    int failedRequest = 0, laterRequest = 0;
    Control("ads.display_fail", "1");
    ShowRewarded("Revive", &failedRequest);
    ASSERT_TRUE(RunUntil([this] { return log().Contains("Rewarded ad failed to display"); }, 2.0f));
    // Read before the next request, which would add handlers of its own and hide any left over
    // from this one.
    EXPECT_EQ(Subscribed(), 0);

    Control("ads.display_fail", "0");
    ASSERT_TRUE(WaitUntilRewardedAvailable());
    ShowRewarded("Cash", &laterRequest);
    ASSERT_TRUE(WaitUntilClosed());
    Step();
    EXPECT_EQ(laterRequest, 1);
    EXPECT_EQ(failedRequest, 0);
}

TEST_F(AdsManagerTest, AnUnavailableRewardedAdIsDroppedSilently) {
    MakeFacade();
    int runs = 0;
    ShowRewarded("Cash", &runs);  // no controller
    // Set before the start so that the first load already finds no ad; the earlier request covered
    // the case of no controller at all.
    Control("ads.rewarded.fill", "0");
    StartAds();
    ShowRewarded("Cash", &runs);
    Advance(5.0f);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Subscribed(), 0);
    EXPECT_FALSE(log().Contains("Rewarded Ad Available"));
    EXPECT_FALSE(log().Contains("Try Later")) << "the alert is the controller's, not the facade's";
}

TEST_F(AdsManagerTest, DisabledAdsStillNeedAnAvailableRewardedAdThenCompleteAtOnce) {
    MakeFacade()->dispableAds = true;
    Control("ads.rewarded.fill", "0");
    StartAdsAndWaitForSpacing();
    int runs = 0;
    ShowRewarded("Cash", &runs);
    // Disabled ads do not bypass the availability check: with no ad loaded the action is dropped,
    // not run.
    EXPECT_EQ(runs, 0);
    Control("ads.rewarded.fill", "1");
    controller->LoadRewardedAd();
    ASSERT_TRUE(WaitUntilRewardedAvailable());
    ShowRewarded("Cash", &runs);
    // No frame has passed since the request, so the action ran inside the call itself. The check
    // after the Step confirms that no ad was opened for it.
    EXPECT_EQ(runs, 1);
    Step();
    EXPECT_EQ(sdk::ads::Mediation::Showing(), nullptr);
}

TEST_F(AdsManagerTest, TheInterstitialCallbackRunsTwoAndAHalfSecondsAfterTheRequest) {
    MakeFacade();
    StartAdsAndWaitForSpacing();
    int closed = 0;
    facade->ShowInterstitialAd("Inter_timer_ad", [&] { ++closed; });
    // The two advances bracket the delay: 2.4 s is short of 2.5 s, and 2.4 + 0.2 = 2.6 s is past
    // it.
    Advance(2.4f);
    EXPECT_EQ(closed, 0);
    Advance(0.2f);
    EXPECT_EQ(closed, 1);
    EXPECT_NE(sdk::ads::Mediation::Showing(), nullptr) << "the ad is still on screen";
    facade->ShowInterstitialAd("Inter_timer_ad", [&] { ++closed; });  // not ready: nothing
    Advance(5.0f);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsManagerTest, RemovedAdsKeepRewardedAdsAndStopTheRest) {
    MakeFacade();
    StartAdsAndWaitForSpacing();
    // Removal comes after the ads had time to load and the spacing has passed, so the interstitial
    // is refused because of the removal and not for want of an ad.
    facade->RemoveAds();
    EXPECT_FALSE(facade->IsInterstitialReady());
    facade->ShowInterstitialAd("Inter_norevive");
    facade->ShowMRec("vip_panel");
    facade->ShowMaxBanner("Banner");
    Step();
    EXPECT_EQ(sdk::ads::Mediation::Showing(), nullptr);
    EXPECT_TRUE(sdk::ads::Mediation::VisibleViews().empty());
    int runs = 0;
    ShowRewarded("Vip_client", &runs);
    ASSERT_TRUE(WaitUntilClosed());
    Step();
    EXPECT_EQ(runs, 1);
}

TEST_F(AdsManagerTest, WithoutAControllerEveryRequestIsIgnored) {
    MakeFacade();
    EXPECT_FALSE(facade->IsInterstitialReady());
    // These calls have no result to check; the test requires that they return without a controller
    // and that no view appears.
    facade->LoadInterstitial();
    facade->ShowMRec("Setting_panel");
    facade->HideMRec();
    facade->ShowMaxBanner("Banner");
    facade->HideMaxBanner();
    Step();
    EXPECT_TRUE(sdk::ads::Mediation::VisibleViews().empty());
}

TEST_F(AdsManagerTest, ASecondFacadeLeavesTheFirstRegistered) {
    MakeFacade();
    // A Ref reads as false once its component is destroyed, so the duplicate can still be tested
    // after the Step, when a raw pointer would dangle.
    engine::Ref<AdsManager> second(Make("Reloaded")->AddComponent<AdsManager>());
    EXPECT_EQ(AdsManager::instance.get(), facade);
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(facade->gameObject().scene(), &world().persistentScene());
}

// [SECTION] the ad break

class AdBreakTest : public AdsManagerTest {
protected:
    void SetUp() override {
        AdsManagerTest::SetUp();
        AdRemoteValues::timerAdDelay = 3;
        game = Make("GameManager")->AddComponent<engine::testing::Recorder>();
        // Both hooks are registered with the game component as owner. Destroying it takes them
        // away, which the scene-change tests below rely on.
        AdsManager::isTutorial.Set(game, [this] { return tutorial; });
        AdsManager::openSpecialOffer.Set(game, [this] { ++opened; });
        MakeFacade();
    }
    engine::testing::Recorder* game = nullptr;
    bool tutorial = false;
    int opened = 0;
};

TEST_F(AdBreakTest, OpensTheOfferWhenTheCountDownReachesZeroWithAnInterstitialReady) {
    StartAdsAndWaitForSpacing();
    facade->ArmAdBreak(*game);
    EXPECT_EQ(facade->adBreakTimerCheck, 3.0f);
    // The counter drops by one each second: at 2.9 s it has gone from 3 to 1, and the third drop
    // at 3 s reaches zero and opens the offer.
    Advance(2.9f);
    EXPECT_EQ(opened, 0);
    Advance(0.2f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(facade->adBreakTimerCheck, 0.0f);
    Advance(10.0f);
    EXPECT_EQ(opened, 1) << "the pop-up re-arms it, not the count-down";
}

TEST_F(AdBreakTest, TheTutorialNeverOpensTheOfferAndTheCountDownRearmsOnTheFacade) {
    StartAdsAndWaitForSpacing();
    tutorial = true;
    facade->ArmAdBreak(*game);
    Advance(3.1f);
    EXPECT_EQ(opened, 0);
    // Expiry during the tutorial puts the full interval back. At 3.1 s the counter still reads 3,
    // because its next drop is due at about 4 s.
    EXPECT_EQ(facade->adBreakTimerCheck, 3.0f);
    engine::Destroy(&game->gameObject());  // the game scene ends; the re-armed break goes on
    Step();
    game = Make("GameManager2")->AddComponent<engine::testing::Recorder>();
    AdsManager::isTutorial.Set(game, [] { return false; });
    AdsManager::openSpecialOffer.Set(game, [this] { ++opened; });
    // The re-armed count-down began at about 3 s, so another 3 s after the 3.1 s already spent
    // goes just past its expiry at 6 s.
    Advance(3.0f);
    EXPECT_EQ(opened, 1);
}

TEST_F(AdBreakTest, WithoutAReadyInterstitialTheBreakAsksForOneAndCountsAgain) {
    Control("ads.interstitial.fill", "0");
    StartAds();
    facade->ArmAdBreak(*game);
    // Fill returns only after the start-up load has failed, so the first expiry finds nothing
    // ready and has to request an interstitial.
    Control("ads.interstitial.fill", "1");
    Advance(3.1f);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(facade->adBreakTimerCheck, 3.0f);
    // With no spacing between ads, readiness at the second expiry depends only on the load that
    // the first one requested.
    AdRemoteValues::delayBtwAds = 0;
    Advance(3.0f);
    EXPECT_EQ(opened, 1) << "ready at the second expiry";
}

TEST_F(AdBreakTest, AnIntervalOfZeroSwitchesTheBreakOffAndTheArmingHidesTheMRec) {
    StartAdsAndWaitForSpacing();
    facade->ShowMRec("Timer_ad");
    Advance(1.0f);
    // The two views are the banner and the MRec; this must hold first, or the drop to one view
    // after arming would prove nothing.
    ASSERT_EQ(sdk::ads::Mediation::VisibleViews().size(), 2u);
    AdRemoteValues::timerAdDelay = 0;
    facade->ArmAdBreak(*game);
    EXPECT_EQ(sdk::ads::Mediation::VisibleViews().size(), 1u) << "only the banner is left";
    Advance(30.0f);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(facade->adBreakTimerCheck, 0.0f);
}

TEST_F(AdBreakTest, TheBreakEndsWithTheSceneThatArmedItOrWithoutAGameToOpen) {
    StartAdsAndWaitForSpacing();
    facade->ArmAdBreak(*game);
    // Only the drop at 1 s happens before the owner goes, so the counter stays frozen at 2.
    Advance(1.5f);
    engine::Destroy(&game->gameObject());
    Advance(5.0f);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(facade->adBreakTimerCheck, 2.0f) << "stopped with its owner";

    auto* menu = Make("MainMenu")->AddComponent<engine::testing::Recorder>();
    // The menu is a living owner, so this count-down does run to zero, but the destroyed game's
    // hooks are gone and the expiry has nothing to call.
    facade->ArmAdBreak(*menu);
    Advance(3.1f);
    EXPECT_EQ(facade->adBreakTimerCheck, 0.0f) << "no game scene: nothing opens, nothing re-arms";
    Advance(5.0f);
    EXPECT_EQ(facade->adBreakTimerCheck, 0.0f);
}

// After a reload the facade's re-armed count-down and the new scene's would share the one
// counter, two seconds a second: arming ends the one that runs.
TEST_F(AdBreakTest, OneCountDownRunsAtATimeAcrossAReload) {
    StartAdsAndWaitForSpacing();
    tutorial = true;
    facade->ArmAdBreak(*game);
    Advance(3.1f);
    ASSERT_EQ(facade->adBreakTimerCheck, 3.0f) << "re-armed on the facade";
    tutorial = false;
    auto* reloaded = Make("GameManager2")->AddComponent<engine::testing::Recorder>();
    facade->ArmAdBreak(*reloaded);
    // A single count-down gives 3 - 1 = 2 after one second; two sharing the counter would have
    // left 1.
    Advance(1.05f);
    EXPECT_EQ(facade->adBreakTimerCheck, 2.0f);
    Advance(2.0f);
    EXPECT_EQ(opened, 1);
    Advance(3.0f);
    EXPECT_EQ(opened, 1);
}

// A count-down that starts from a fraction ends at its first step at or below zero.
TEST_F(AdBreakTest, TheCountDownEndsAtOrBelowZero) {
    StartAdsAndWaitForSpacing();
    facade->ArmAdBreak(*game);
    // Overwriting the counter after arming gives 1.5, 0.5, -0.5 over two seconds. It never equals
    // zero, so an end test for exactly zero would let it run on.
    facade->adBreakTimerCheck = 1.5f;
    Advance(2.05f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(facade->adBreakTimerCheck, -0.5f);
}

// [SECTION] the persistent singleton base

class Holder : public GenericSingletonClass<Holder> {};

TEST_F(AdsManagerTest, TheSingletonBaseFindsOrMakesOneInstanceThatSurvivesScenes) {
    // No Holder exists yet, so this call has to create the object, name it after the type and move
    // it to the persistent scene.
    Holder* made = Holder::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "Holder");
    EXPECT_EQ(made->gameObject().scene(), &world().persistentScene());
    EXPECT_EQ(Holder::Instance(), made);
    engine::Ref<Holder> second(Make("Another")->AddComponent<Holder>());
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Holder::instance.get(), made);
}

}  // namespace
