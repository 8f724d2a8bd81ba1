#include "tests/game/visitors/VisitorFixture.h"

using engine::Quaternion;
using engine::Vector3;

TEST_F(VisitorTest, PoolHandsOutInListOrderUntilEmpty) {
    Stage(3);
    for (const auto& visitor : pool->allVisitors)
        EXPECT_FALSE(visitor->gameObject().activeSelf());

    Vector3 at{1, 0, 5};
    for (int i = 0; i < 3; ++i) {
        Visitor* taken = pool->GetVisitor(at, Quaternion::Euler(0, 90, 0));
        ASSERT_EQ(taken, pool->allVisitors[i].get());
        EXPECT_TRUE(taken->gameObject().activeSelf());
        EXPECT_EQ(taken->transform().position(), at);
    }
    EXPECT_EQ(pool->GetVisitor(at, Quaternion::identity()), nullptr);
    EXPECT_TRUE(log().Contains("No visitors available in pool!"));
}

TEST_F(VisitorTest, ReturnedVisitorQueuesBehindTheOthers) {
    GameManager* manager = Stage(3);
    Visitor* first = pool->GetVisitor({}, Quaternion::identity());
    first->isVip = true;
    first->stamped = true;
    first->angryCount = 4;
    pool->ReturnVisitor(first);
    pool->ReturnVisitor(first);  // a second return must not queue it twice

    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->visitorState, VisitorState::Spawning);
    EXPECT_FALSE(first->isVip || first->stamped);
    EXPECT_EQ(first->angryCount, 0);
    EXPECT_TRUE(first->voiceType.IsEmpty());
    EXPECT_EQ(first->transform().position(), manager->spawnPos->position());

    EXPECT_EQ(pool->GetVisitor({}, Quaternion::identity()), pool->allVisitors[1].get());
    EXPECT_EQ(pool->GetVisitor({}, Quaternion::identity()), pool->allVisitors[2].get());
    EXPECT_EQ(pool->GetVisitor({}, Quaternion::identity()), first);
    EXPECT_EQ(pool->GetVisitor({}, Quaternion::identity()), nullptr);
}

// Two bodies, and both out when the second is called forward: its spawn is owed, and the first
// body goes out again as soon as it is back, so the queue goes on (it used to stop for good),
// marked VIP for the level it will serve.
TEST_F(VisitorTest, AnOwedSpawnTakesTheNextBodyBackAndTheQueueGoesOn) {
    engine::Prefs::SetInt("Level", 2);
    Stage(2);
    Visitor* first = pool->allVisitors[0].get();
    Visitor* second = pool->allVisitors[1].get();
    ASSERT_TRUE(RunUntil([&] { return Waiting() == second; }, 20));
    first->GoToRejectedPos1();
    ASSERT_TRUE(RunUntil([&] { return Current() == second; }, 10));
    EXPECT_TRUE(log().Contains("No visitors available in pool!"));
    EXPECT_TRUE(pool->spawnOwed());

    ASSERT_TRUE(RunUntil([&] { return log().Contains("ReachedRejectedPos2"); }, 30));
    Advance(0.1f);
    EXPECT_TRUE(first->gameObject().activeSelf()) << "out again at once";
    EXPECT_FALSE(pool->spawnOwed());
    EXPECT_FALSE(first->isVip) << "it serves level 4: the second still serves level 3";
    ASSERT_TRUE(RunUntil([&] { return Waiting() == first; }, 30));
    ASSERT_TRUE(RunUntil([&] { return second->visitorState == VisitorState::VipOffer; }, 20));
    second->GoToRejectedPos1();
    ASSERT_TRUE(RunUntil([&] { return Current() == first; }, 10));
    EXPECT_EQ(GameManager::levelNum(), 4);
}
