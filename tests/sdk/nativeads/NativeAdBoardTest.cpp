/*
 * Drives a native ad board through its trigger and its Fetch call and counts the impressions and
 * payments it raises. OnTriggerEnter is called directly with the player's collider, so no physics
 * is involved; the ad arrives in later frames, which is why time is advanced before looking.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "sdk/core/SdkControls.h"
#include "sdk/nativeads/NativeAdBoard.h"
#include "sdk/nativeads/NativeAdsControls.h"
#include "tests/support/EngineTest.h"

namespace sdk::nativeads {
namespace {

class NativeAdBoardTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        DeclareControls();
        // Done before the board exists, so it starts from the default control values.
        SdkControls::ResetToDefaults();
        board = Make("Board")->AddComponent<NativeAdBoard>();
        board->OnImpression.Add([this] { ++impressions; });
        board->OnPaid.Add([this](int64_t value, const std::string& currency) {
            // Summed, so an ad paid twice would give 5000 and not 2500.
            paid += value;
            lastCurrency = currency;
        });
        engine::GameObject* person = Make("Player");
        person->tag = "Player";
        player = person->AddComponent<engine::BoxCollider>();
    }
    void TearDown() override {
        // The engine is taken down while the test's control values still hold; they are reset
        // afterwards for the next test.
        EngineTest::TearDown();
        SdkControls::ResetToDefaults();
    }

    NativeAdBoard* board = nullptr;
    engine::BoxCollider* player = nullptr;
    int impressions = 0;
    int64_t paid = 0;
    std::string lastCurrency;
};

TEST_F(NativeAdBoardTest, ThePlayersApproachFetchesOneAdUntilTheConditionIsReset) {
    EXPECT_FALSE(board->adUnitId.empty()) << "from configuration";
    board->OnTriggerEnter(*player);
    EXPECT_EQ(impressions, 0) << "answered later";
    Advance(1.0f);
    EXPECT_TRUE(board->hasAd());
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(paid, 2500);
    EXPECT_EQ(lastCurrency, "USD");
    auto* headline = board->GetComponentInChildren<engine::Text>();
    ASSERT_NE(headline, nullptr) << "drawn on the board";
    EXPECT_FALSE(headline->text.empty());

    // A second approach fetches nothing, although the first ad has long been answered; only
    // resetting the condition arms the trigger again.
    board->OnTriggerEnter(*player);
    Advance(1.0f);
    EXPECT_EQ(board->fetches(), 1);
    board->ResetTriggerByColliderAdFetchCondition();
    board->OnTriggerEnter(*player);
    Advance(1.0f);
    EXPECT_EQ(board->fetches(), 2);
    EXPECT_EQ(impressions, 2);
}

TEST_F(NativeAdBoardTest, AnUnfilledFetchShowsAndPaysNothing) {
    // An unfilled fetch still runs to its end, but raises neither event.
    SdkControls::Set("ads.native.fill", "0");
    board->Fetch();
    Advance(1.0f);
    EXPECT_FALSE(board->hasAd());
    EXPECT_EQ(impressions, 0);
    EXPECT_EQ(paid, 0);
}

}  // namespace
}  // namespace sdk::nativeads
