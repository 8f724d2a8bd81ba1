/*
 * Walks a player in and out of an immersive ad board to check revenue reports and the limit on new
 * fetches. Entering goes to the board, which fetches an ad; leaving goes to the exit handler,
 * which allows another fetch after 15 s. Both react only to a collider whose object is tagged as
 * the player.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "services/ads/NativeAdExitHandler.h"
#include "tests/services/ads/AdsFixture.h"

namespace {

using ads_testing::AdsTest;

class NativeAdExitHandlerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // A short latency lets the half second in Enter cover both the fetch and the events after
        // it.
        Control("ads.native.latency", "0.1");
        engine::GameObject* object = Make("ImmersiveBoard");
        board = object->AddComponent<sdk::nativeads::NativeAdBoard>();
        // Added after the board on the same object; the handler finds the board by itself, as the
        // first test checks.
        handler = object->AddComponent<NativeAdExitHandler>();
        engine::GameObject* person = Make("Player");
        person->tag = "Player";
        player = person->AddComponent<engine::BoxCollider>();
        Step();
    }
    void Enter() {
        board->OnTriggerEnter(*player);
        Advance(0.5f);
    }
    void Leave() { handler->OnTriggerExit(*player); }

    sdk::nativeads::NativeAdBoard* board = nullptr;
    NativeAdExitHandler* handler = nullptr;
    engine::BoxCollider* player = nullptr;
};

TEST_F(NativeAdExitHandlerTest, ReportsTheBoardsImpressionAndRevenue) {
    std::vector<AdRevenueRecord> records;
    AdReports::adRevenue.Add([&](const AdRevenueRecord& record) { records.push_back(record); });
    EXPECT_EQ(handler->nativeAdHolder.get(), board);
    Enter();
    EXPECT_TRUE(board->hasAd());
    EXPECT_TRUE(log().Contains("Ad impression event received!"));
    EXPECT_TRUE(log().Contains("Immersive view paid 2500 USD."));
    EXPECT_TRUE(log().Contains("AdRevenue Event: Revenue = 0.0025USD"));
    ASSERT_EQ(records.size(), 1u);
    // The SDK reports 2500 millionths of a dollar, and 2500 / 1,000,000 = 0.0025 is what the
    // record carries.
    EXPECT_FLOAT_EQ(records[0].revenue, 0.0025f);
}

TEST_F(NativeAdExitHandlerTest, ANewAdIsFetchedOnlyAfterTheResetFifteenSecondsAfterLeaving) {
    Enter();
    EXPECT_EQ(board->fetches(), 1);
    Leave();
    Advance(10.0f);
    Enter();
    EXPECT_EQ(board->fetches(), 1) << "back within 15 s";
    // Leaving starts the wait: 10 s, 0.5 s inside Enter and 5 s more make 15.5 s, so the reset has
    // run although the player came back meanwhile.
    Advance(5.0f);
    EXPECT_TRUE(log().Contains("ResetTriggerByColliderAdFetchCondition"));
    Enter();
    EXPECT_EQ(board->fetches(), 2);
}

TEST_F(NativeAdExitHandlerTest, OnlyThePlayerCounts) {
    engine::GameObject* visitor = Make("Visitor");
    auto* collider = visitor->AddComponent<engine::BoxCollider>();
    board->OnTriggerEnter(*collider);
    Advance(1.0f);
    EXPECT_EQ(board->fetches(), 0);
    handler->OnTriggerExit(*collider);
    // Sixteen seconds is past the 15 s wait, so a reset started by the visitor would have been
    // logged by now.
    Advance(16.0f);
    EXPECT_FALSE(log().Contains("ResetTriggerByColliderAdFetchCondition"));
}

}  // namespace
