/*
 * Drives the ad mediation layer from start-up through interstitial, rewarded, banner and MRec ads,
 * with the SDK controls setting fill, latency, errors and the viewer's behaviour. A test normally
 * initialises first, then attaches the recorder to one format's callbacks, loads, advances the
 * clock and shows. Notifications land as strings in a single journal, which makes their order part
 * of what is checked. No answer is expected inside the request itself, so time has to pass before
 * an outcome can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdsControls.h"
#include "sdk/ads/HouseAdCanvas.h"
#include "sdk/ads/Mediation.h"
#include "sdk/core/SdkControls.h"
#include "tests/support/EngineTest.h"

namespace sdk::ads {
namespace {

// Writes every notification of the rewarded and banner formats, and the pause events, into
// one journal, so a test compares whole sequences.
class PauseRecorder : public engine::Behaviour {
public:
    explicit PauseRecorder(std::vector<std::string>* journal) : journal_(journal) {}
    // Only the pause events are written here; the ad notifications reach the same journal through
    // the fixture's Record.
    void OnApplicationPause(bool paused) override {
        journal_->push_back(paused ? "pause" : "resume");
    }

private:
    // Not owned: the journal belongs to the fixture and has to outlive the behaviour, which goes
    // with the world.
    std::vector<std::string>* journal_;
};

class MediationTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        DeclareControls();
        SdkControls::ResetToDefaults();
        // The auto viewer watches and closes ads unaided; tests that act as the person switch to
        // "player" before showing one.
        SdkControls::Set("ads.viewer", "auto");
    }
    void TearDown() override {
        SdkControls::ResetToDefaults();
        EngineTest::TearDown();
    }

    void Initialise() {
        // The key has to be set before the SDK is started, as the first test shows; the wait then
        // covers the answer arriving on a later frame.
        Mediation::SetSdkKey("test-key");
        Mediation::InitializeSdk();
        ASSERT_TRUE(RunUntil([] { return Mediation::IsInitialized(); }, 2.0f));
    }

    // Connects one format's events to the journal. Failures carry the name of their error code and
    // revenue carries the placement, so an ad shown without a placement is noted as "revenue "
    // with a trailing space.
    void Record(FullscreenCallbacks& events) {
        events.loaded.Add([this](const std::string&, const AdInfo&) { Note("loaded"); });
        events.loadFailed.Add([this](const std::string&, const ErrorInfo& error) {
            Note(std::string("loadFailed ") + ErrorCodeName(error.code));
        });
        events.displayed.Add([this](const std::string&, const AdInfo&) { Note("displayed"); });
        events.displayFailed.Add([this](const std::string&, const ErrorInfo& error, const AdInfo&) {
            Note(std::string("displayFailed ") + ErrorCodeName(error.code));
        });
        events.revenuePaid.Add(
            [this](const std::string&, const AdInfo& info) { Note("revenue " + info.placement); });
        events.rewardReceived.Add(
            [this](const std::string&, const Reward&, const AdInfo&) { Note("reward"); });
        events.hidden.Add([this](const std::string&, const AdInfo&) { Note("hidden"); });
    }
    void Note(std::string entry) { journal.push_back(std::move(entry)); }

    std::vector<std::string> journal;
};

TEST_F(MediationTest, InitialisationNeedsAKeyAndAnswersOnALaterFrame) {
    // Without a key the request is refused with a log line, and the SDK can still be started
    // properly later in the same run.
    Mediation::InitializeSdk();
    Advance(1.0f);
    EXPECT_FALSE(Mediation::IsInitialized());
    EXPECT_TRUE(log().Contains("cannot initialise without an SDK key"));

    int reports = 0;
    Mediation::Callbacks().initialized.Add(
        [&](const SdkConfiguration& c) { reports += c.isSuccessfullyInitialized ? 1 : 0; });
    Mediation::SetSdkKey("key");
    Mediation::InitializeSdk();
    // A second request while the first is pending must not bring a second report, so the count
    // below is 1.
    Mediation::InitializeSdk();
    EXPECT_FALSE(Mediation::IsInitialized()) << "never inside the request";
    Advance(1.0f);
    EXPECT_TRUE(Mediation::IsInitialized());
    EXPECT_EQ(reports, 1);
}

TEST_F(MediationTest, NoInitControlKeepsTheSdkSilent) {
    SdkControls::Set("ads.no_init", "1");
    Mediation::SetSdkKey("key");
    Mediation::InitializeSdk();
    Advance(5.0f);
    EXPECT_FALSE(Mediation::IsInitialized());
}

TEST_F(MediationTest, LoadsFillOrFailAfterTheLatencyAndSilentLoadsNeverAnswer) {
    Initialise();
    Record(Mediation::Callbacks().interstitial);
    // With the latency at 1 s nothing may arrive by 0.9 s and the answer must be there by 1.1 s.
    // The doubled request gives a single "loaded".
    SdkControls::Set("ads.latency", "1");
    Mediation::LoadInterstitial("inter");
    Mediation::LoadInterstitial("inter");  // one request at a time
    Advance(0.9f);
    EXPECT_TRUE(journal.empty());
    Advance(0.2f);
    EXPECT_EQ(journal, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(Mediation::IsInterstitialReady("inter"));

    journal.clear();
    SdkControls::Set("ads.interstitial.fill", "0");
    SdkControls::Set("ads.load_error", "NetworkTimeout");
    Mediation::LoadInterstitial("other");
    // Switched on after "other" has been requested and before "third" is, so across the two
    // requests a single failure is expected.
    SdkControls::Set("ads.silent", "1");
    Mediation::LoadInterstitial("third");
    Advance(3.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"loadFailed NetworkTimeout"});
    EXPECT_FALSE(Mediation::IsInterstitialReady("other"));
}

TEST_F(MediationTest, RewardedAdWatchedToTheEndGrantsBeforeItHides) {
    Initialise();
    // Shares the fixture's journal, so pause and resume are placed in order among the ad's own
    // events.
    auto* recorder = Make("recorder")->AddComponent<PauseRecorder>(&journal);
    (void)recorder;
    Record(Mediation::Callbacks().rewarded);
    Mediation::LoadRewardedAd("rew");
    Advance(1.0f);
    // Drops the "loaded" entry, so the sequence below begins with the show.
    journal.clear();

    Mediation::ShowRewardedAd("rew", "Revive");
    // Readiness ends with the show call itself, before anything has been displayed, so a second
    // show cannot use the same ad.
    EXPECT_FALSE(Mediation::IsRewardedAdReady("rew")) << "a shown ad is used up";
    EXPECT_TRUE(journal.empty());
    Advance(6.0f);
    // The game is paused before the ad is displayed and resumes only after it is hidden. The
    // reward comes before "hidden", so code that reacts to the closing already knows whether it
    // was earned.
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "displayed", "revenue Revive", "reward",
                                                 "hidden", "resume"}));
    EXPECT_EQ(Mediation::Showing(), nullptr);
}

TEST_F(MediationTest, ClosingEarlyOrAFailedDisplayGrantsNothing) {
    Initialise();
    Record(Mediation::Callbacks().rewarded);
    SdkControls::Set("ads.close_early", "1");
    Mediation::LoadRewardedAd("rew");
    Advance(1.0f);
    Mediation::ShowRewardedAd("rew");
    Advance(6.0f);
    // Revenue is still paid, since the ad was displayed, but an early close leaves the reward out.
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "displayed", "revenue ", "hidden"}));

    journal.clear();
    // This show happens before the next load, so FullscreenAdNotReady must stand ahead of "loaded"
    // in the journal.
    Mediation::ShowRewardedAd("rew");  // nothing loaded
    SdkControls::Set("ads.display_fail", "1");
    Mediation::LoadRewardedAd("rew");
    Advance(1.0f);
    Mediation::ShowRewardedAd("rew");
    Advance(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"displayFailed FullscreenAdNotReady", "loaded",
                                                 "displayFailed AdDisplayFailed"}));
    // A failed display uses the ad up as well; another load is needed before trying again.
    EXPECT_FALSE(Mediation::IsRewardedAdReady("rew"));
}

TEST_F(MediationTest, ASecondFullScreenAdCannotShowOverTheFirst) {
    Initialise();
    Record(Mediation::Callbacks().interstitial);
    Mediation::LoadInterstitial("a");
    Mediation::LoadInterstitial("b");
    Advance(1.0f);
    journal.clear();
    Mediation::ShowInterstitial("a");
    // Ad "b" is loaded and ready, yet it is refused while "a" is on screen. Its failure is
    // reported after the first ad's events.
    Mediation::ShowInterstitial("b");
    Advance(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"displayed", "revenue ",
                                                 "displayFailed FullscreenAdAlreadyShowing"}));
}

TEST_F(MediationTest, PlayerViewerClosesOnTheOverlayAndEarnsOnlyAfterTheCountdown) {
    SdkControls::Set("ads.viewer", "player");
    Initialise();
    Record(Mediation::Callbacks().rewarded);
    Mediation::LoadRewardedAd("rew");
    Advance(1.0f);
    journal.clear();
    Mediation::ShowRewardedAd("rew");
    // A full minute passes and the ad is still up, because with the player viewer it ends only
    // when someone closes it.
    Advance(60.0f);
    ASSERT_NE(Mediation::Showing(), nullptr) << "waits for the person";
    Mediation::CloseFullscreenAd();
    // The result of closing is read after one more frame.
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"displayed", "revenue ", "reward", "hidden"}));

    journal.clear();
    Mediation::LoadRewardedAd("rew");
    Advance(1.0f);
    Mediation::ShowRewardedAd("rew");
    // Two seconds are not enough for the countdown, so this close brings "hidden" without a
    // reward, unlike the first round.
    Advance(2.0f);
    Mediation::CloseFullscreenAd();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "displayed", "revenue ", "hidden"}));
}

TEST_F(MediationTest, APersonClosesTheOverlayWithItsCloseButton) {
    SdkControls::Set("ads.viewer", "player");
    Initialise();
    Record(Mediation::Callbacks().rewarded);
    Mediation::LoadRewardedAd("rew");
    Advance(1.0f);
    Mediation::ShowRewardedAd("rew");
    Advance(1.5f);
    // Find may come back empty, so the canvas is asserted before its button and text are used.
    HouseAdCanvas* canvas = HouseAdCanvas::Find();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->closeButton(), nullptr);
    // At 1.5 s the text still shows 4 s to go; after 4 more seconds, 5.5 s in all, the reward has
    // been earned and the text asks for the close.
    EXPECT_EQ(canvas->countdownText(), "Reward in 4 s");
    Advance(4.0f);
    EXPECT_EQ(canvas->countdownText(), "Reward earned: close to collect");

    auto* rect = canvas->closeButton()->gameObject().GetComponent<engine::RectTransform>();
    engine::Rect box = rect->canvasRect();
    // The middle of the button is worked out in canvas units and then converted, since Tap takes a
    // screen position. Going through the event system proves that the button can really be
    // reached, not just that its handler works.
    engine::Vector2 centre{box.x + box.width / 2, box.y + box.height / 2};
    engine::EventSystem::current().Tap(rect->canvas()->CanvasToScreenPoint(centre));
    Step(2);
    EXPECT_FALSE(canvas->cardOpen());
    // The journal was not cleared here, so the last two entries are read from its end: the reward,
    // then "hidden".
    EXPECT_EQ(journal.back(), "hidden");
    EXPECT_EQ(journal[journal.size() - 2], "reward");
}

TEST_F(MediationTest, BannersLoadOnShowPayPerImpressionAndRefreshOnlyWhileVisible) {
    Initialise();
    int loads = 0, paid = 0;
    Mediation::Callbacks().banner.loaded.Add([&](const std::string&, const AdInfo&) { ++loads; });
    Mediation::Callbacks().banner.revenuePaid.Add(
        [&](const std::string&, const AdInfo&) { ++paid; });
    // Set before the banner is created, so its refreshes come every 10 s.
    SdkControls::Set("ads.refresh", "10");
    // Showing a banner that was never created only writes a log line and adds no visible view.
    Mediation::ShowBanner("nothing");
    EXPECT_TRUE(log().Contains("which was never created"));

    Mediation::CreateBanner("banner", BannerPosition::BottomCenter);
    Mediation::SetBannerPlacement("banner", "Banner");
    Mediation::ShowBanner("banner");
    Advance(1.0f);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(paid, 1);
    ASSERT_EQ(Mediation::VisibleViews().size(), 1u);
    EXPECT_EQ(HouseAdCanvas::Get().visibleBoxes(), 1) << "drawn where it is anchored";
    EXPECT_EQ(Mediation::VisibleViews()[0]->position, BannerPosition::BottomCenter);
    // Takes the banner from 1 s to 11 s after it was shown, which leaves room for one refresh: a
    // second load and a second payment.
    Advance(10.0f);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(paid, 2);
    Mediation::HideBanner("banner");
    // 30 s would be enough for three more refreshes; the count staying at 2 shows that a hidden
    // banner makes none.
    Advance(30.0f);
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(Mediation::VisibleViews().empty());
    EXPECT_EQ(HouseAdCanvas::Get().visibleBoxes(), 0);
}

TEST_F(MediationTest, MRecIsNotLoadedUntilFirstShown) {
    Initialise();
    int loads = 0;
    Mediation::Callbacks().mrec.loaded.Add([&](const std::string&, const AdInfo&) { ++loads; });
    Mediation::CreateMRec("mrec", AdViewPosition::Centered);
    // Creating the view is not enough to start a load, so 2 s later the count is still 0; it is
    // the show that sets it going.
    Advance(2.0f);
    EXPECT_EQ(loads, 0);
    Mediation::ShowMRec("mrec");
    Advance(1.0f);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Mediation::FindView(AdFormat::MRec, "mrec")->width, 300.0f);
}

TEST_F(MediationTest, EveryControlIsReachableFromTheCommandLine) {
    std::string error;
    // Goes through the same "name=value" text as the command line. The general fill reaches the
    // formats without a value of their own: 0 applies to banners and interstitials, while the
    // rewarded format takes the 0.5 set for it afterwards.
    EXPECT_TRUE(SdkControls::Assign("ads.fill=0", error)) << error;
    EXPECT_EQ(AdsControls::Fill(AdFormat::Banner), 0.0);
    EXPECT_TRUE(SdkControls::Assign("ads.rewarded.fill=0.5", error)) << error;
    EXPECT_EQ(AdsControls::Fill(AdFormat::Rewarded), 0.5);
    EXPECT_EQ(AdsControls::Fill(AdFormat::Interstitial), 0.0);
    for (const auto& control : SdkControls::All()) {
        // Finding the prefix at position 0 means the name starts with "ads."; controls of other
        // groups are passed over, and the rest must each have a help text.
        if (control.name.rfind("ads.", 0) != 0) continue;
        EXPECT_FALSE(control.help.empty()) << control.name;
    }
}

}  // namespace
}  // namespace sdk::ads
