/*
 * Exercises the second network's initialisation, banner view and adaptive size with the SDK
 * controls deciding the answers. The fixture hooks a view's events into one journal of strings, so
 * a test can compare what was reported and in which order. Answers come on later frames: a test
 * makes a request, checks that nothing has happened yet, advances the clock and then reads the
 * journal or the shared house ad canvas.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sdk/adnetwork/AdNetworkControls.h"
#include "sdk/adnetwork/BannerView.h"
#include "sdk/adnetwork/MobileAds.h"
#include "sdk/ads/AdsControls.h"
#include "sdk/ads/HouseAdCanvas.h"
#include "sdk/core/SdkControls.h"
#include "tests/support/EngineTest.h"

namespace sdk::adnetwork {
namespace {

class BannerViewTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        DeclareControls();
        ads::DeclareControls();
        SdkControls::ResetToDefaults();
        // Under the auto viewer an expanded ad is closed without input from the test.
        SdkControls::Set("ads.viewer", "auto");
    }
    void TearDown() override {
        // The view is released while the engine's world is still there, ahead of the base
        // teardown.
        view.reset();
        EngineTest::TearDown();
        SdkControls::ResetToDefaults();
    }

    // Creates the view and connects its events to the journal. Calling it again replaces the
    // earlier view but keeps the journal, so entries from both would add up.
    void Make(AdPosition position = AdPosition::Bottom) {
        view = std::make_shared<BannerView>("unit", AdSize::Banner(), position);
        // Collapsibility is read inside the load event, so the view must already know it when it
        // reports the load.
        view->OnBannerAdLoaded.Add(
            [this] { journal.push_back(view->IsCollapsible() ? "loaded collapsible" : "loaded"); });
        view->OnBannerAdLoadFailed.Add(
            [this](const LoadAdError& error) { journal.push_back("failed " + error.message); });
        view->OnAdImpressionRecorded.Add([this] { journal.push_back("impression"); });
        view->OnAdPaid.Add([this](const AdValue& value) {
            journal.push_back("paid " + std::to_string(value.value) + " " + value.currencyCode);
        });
        view->OnAdFullScreenContentOpened.Add([this] { journal.push_back("opened"); });
        view->OnAdFullScreenContentClosed.Add([this] { journal.push_back("closed"); });
    }

    // The fixture holds the view's shared pointer, so resetting it is how a test lets a view go
    // while a load is under way.
    std::shared_ptr<BannerView> view;
    std::vector<std::string> journal;
};

TEST_F(BannerViewTest, InitialisationIsReportedOnALaterFrame) {
    int ready = 0;
    // The flag is added as 0 or 1, so a total of 1 means one callback that reported ready.
    MobileAds::Initialize([&](const InitializationStatus& status) { ready += status.ready; });
    EXPECT_FALSE(MobileAds::IsInitialized());
    Advance(1.0f);
    EXPECT_TRUE(MobileAds::IsInitialized());
    EXPECT_EQ(ready, 1);
}

TEST_F(BannerViewTest, ALoadAnswersLaterWithItsImpressionAndPaidValue) {
    Make();
    view->LoadAd({});
    EXPECT_TRUE(journal.empty());
    Advance(1.0f);
    // The whole sequence is compared, so the impression must follow the load and the payment must
    // follow the impression, once each.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"loaded collapsible", "impression", "paid 2500 USD"}));
    EXPECT_EQ(ads::HouseAdCanvas::Get().visibleBoxes(), 1);
    view->Hide();
    EXPECT_EQ(ads::HouseAdCanvas::Get().visibleBoxes(), 0);
    // The response id is numbered, and the first load of this test must carry number 1.
    EXPECT_NE(view->GetResponseInfo().ToString().find("response-1"), std::string::npos);
}

TEST_F(BannerViewTest, ControlsDecideFillAndCollapsibility) {
    SdkControls::Set("ads.network2.collapsible", "0");
    Make();
    view->LoadAd({});
    Advance(1.0f);
    EXPECT_FALSE(view->IsCollapsible());
    // Cleared so that the journal holds only the second request, made with fill at 0 on the same
    // view; a failure must bring no impression and no payment.
    journal.clear();
    SdkControls::Set("ads.network2.fill", "0");
    view->LoadAd({});
    Advance(1.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"failed No fill."});
}

TEST_F(BannerViewTest, ExpandedContentOpensOnLoadAndTheViewerClosesIt) {
    SdkControls::Set("ads.network2.expand", "1");
    Make();
    view->LoadAd({});
    Advance(1.0f);
    // One second after the request the card is open; 3 s later the auto viewer has closed it, and
    // the view and the canvas must agree both times.
    EXPECT_TRUE(view->isExpanded());
    EXPECT_TRUE(ads::HouseAdCanvas::Get().cardOpen());
    Advance(3.0f);
    EXPECT_FALSE(view->isExpanded());
    EXPECT_FALSE(ads::HouseAdCanvas::Get().cardOpen());
    EXPECT_EQ(journal.back(), "closed");
}

TEST_F(BannerViewTest, ADestroyedOrReleasedViewGetsNoAnswer) {
    Make();
    view->LoadAd({});
    // Two ways of ending a view during a load are tried: Destroy while the pointer is still held,
    // and further down letting go of the pointer without Destroy. The pending answer must be
    // dropped in both.
    view->Destroy();
    Advance(1.0f);
    EXPECT_TRUE(journal.empty());
    Make();
    view->LoadAd({});
    view.reset();
    Advance(1.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BannerViewTest, TheAdaptiveSizeSpansTheScreen) {
    // The full-width size depends on the screen, so only limits are checked: wider than 320 and
    // between 50 and 90 high. A requested width of 320 has one exact answer, 320 by 50.
    AdSize size =
        AdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    EXPECT_GT(size.width, 320);
    EXPECT_GE(size.height, 50);
    EXPECT_LE(size.height, 90);
    EXPECT_EQ(AdSize::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(320),
              (AdSize{320, 50}));
}

}  // namespace
}  // namespace sdk::adnetwork
