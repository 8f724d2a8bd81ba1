/*
 * Plays the street a visitor walks, from the spawn point past the waiting place to the counter,
 * then into the venue or away, and back to the pool. Each test stages a few pooled bodies, runs
 * simulated time until a state or log line appears, takes a decision for the visitor at the
 * counter and checks what follows. The current visitor, the waiting visitor and the level number
 * are shared state that a decision moves on together, after a delay. Order matters: the second
 * body has to be out and waiting before a test can expect it to be called forward at once.
 */
#include "engine/core/Vector3.h"
#include "engine/storage/Prefs.h"
#include "tests/game/visitors/VisitorFixture.h"

using engine::Prefs;
using engine::Vector3;

namespace {

// Distance along the ground only. Both vectors are copies, so zeroing their heights leaves the
// caller's positions alone: (0, 2, 3) and (0, 0, 0) are 3 apart here.
float Flat(Vector3 a, Vector3 b) {
    a.y = b.y = 0;
    return Vector3::Distance(a, b);
}

}  // namespace

// The first visitor finds nobody at the counter and goes straight on; the second queues and is
// frozen at the waiting place.
TEST_F(VisitorTest, FirstVisitorIsCalledForwardAndTheSecondWaits) {
    GameManager* manager = Stage(3);
    Visitor* first = pool->allVisitors[0].get();
    Visitor* second = pool->allVisitors[1].get();

    ASSERT_TRUE(RunUntil([&] { return log().Contains("Reached Waiting Visitor0"); }, 10));
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(first->visitorState, VisitorState::Waiting);
    // The state is still Waiting although the target is already the counter, so the state alone
    // does not tell a queued visitor from one passing through.
    EXPECT_EQ(first->targetPos, manager->standPos);
    EXPECT_TRUE(second->gameObject().activeSelf()) << "spawned as the first one set off";

    ASSERT_TRUE(RunUntil([&] { return first->visitorState == VisitorState::Checking; }, 10));
    EXPECT_LT(Flat(first->transform().position(), manager->standPos->position()), 0.3f);

    ASSERT_TRUE(RunUntil([&] { return Waiting() == second; }, 10));
    EXPECT_TRUE(log().Contains("Reached Waiting Visitor1"));
    EXPECT_EQ(second->visitorState, VisitorState::Waiting);
    EXPECT_EQ(Current(), first);
    // A visitor that kept drifting after it was reported as waiting would leave the 0.01 tolerance
    // during this pause.
    Advance(0.4f);
    EXPECT_LT(Flat(second->transform().position(), manager->waitPos->position()), 0.01f);
    EXPECT_FALSE(pool->allVisitors[2]->gameObject().activeSelf()) << "nobody else is spawned";
}

// Approval: walking starts 1 s after the decision, the level advances and the waiting visitor
// is called forward 3.5 s after it, and the visitor ends in the pool at the spawn point.
TEST_F(VisitorTest, ApprovalWalksIntoTheVenueAndBackIntoThePool) {
    GameManager* manager = Stage(3);
    Visitor* first = pool->allVisitors[0].get();
    Visitor* second = pool->allVisitors[1].get();
    ASSERT_TRUE(RunUntil([&] { return first->visitorState == VisitorState::Checking; }, 10));
    ASSERT_TRUE(RunUntil([&] { return Waiting() == second; }, 10));
    Advance(0.5f);

    first->GoToCasino();
    EXPECT_EQ(first->visitorState, VisitorState::Approved);
    EXPECT_TRUE(log().Contains("GoingCasinoPos1"));
    // Kept to show that the visitor does not move at all during the pause before it walks.
    Vector3 decidedAt = first->transform().position();
    Advance(0.95f);
    EXPECT_FALSE(first->startMoving);
    EXPECT_EQ(first->transform().position(), decidedAt);
    Advance(0.1f);
    EXPECT_TRUE(first->startMoving) << first->transform().position().x;
    // 0.95 + 0.1 + 2.35 makes 3.4 s since the decision, just short of the 3.5 s at which the level
    // completes; the next 0.1 s reaches it.
    Advance(2.35f);
    EXPECT_EQ(GameManager::levelNum(), 1);
    EXPECT_EQ(Current(), first);
    Advance(0.1f);
    EXPECT_EQ(GameManager::levelNum(), 2);
    EXPECT_EQ(Current(), second);
    EXPECT_EQ(second->targetPos, manager->standPos);

    ASSERT_TRUE(RunUntil([&] { return log().Contains("ReachedCasinoPos2"); }, 15));
    for (const char* line : {"ReachedCasinoPos1", "GoingCasinoPos2"})
        EXPECT_TRUE(log().Contains(line)) << line;
    // No time passes after the log line, so the body has to be hidden, reset and queued by the
    // step that wrote it.
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->visitorState, VisitorState::Spawning);
    EXPECT_EQ(first->transform().position(), manager->spawnPos->position());
    EXPECT_EQ(pool->availableVisitors.back(), first);
}

// The level advances on time even with nobody at the waiting place. The decided visitor then stays
// current until the next one arrives, which goes straight on to the counter.
TEST_F(VisitorTest, RejectionWalksAwayAndTheNextLevelWaitsForAVisitor) {
    GameManager* manager = Stage(3);
    // A spawn point this far out keeps the second visitor walking past the 3.5 s mark; a nearer
    // one could let it wait in time and miss the case.
    manager->spawnPos->setPosition({0, 0, 30});
    Visitor* first = pool->allVisitors[0].get();
    ASSERT_TRUE(RunUntil([&] { return first->visitorState == VisitorState::Checking; }, 30));

    // Decided before the second visitor has reached the waiting place.
    first->GoToRejectedPos1();
    EXPECT_EQ(first->visitorState, VisitorState::Declined);
    EXPECT_EQ(first->targetPos, manager->rejectedPos1);
    Advance(3.6f);
    EXPECT_EQ(GameManager::levelNum(), 2);
    ASSERT_EQ(Waiting(), nullptr);
    EXPECT_EQ(Current(), first);

    Visitor* second = pool->allVisitors[1].get();
    ASSERT_TRUE(RunUntil([&] { return Current() == second; }, 30));
    // Called forward on arrival, it must not also be left registered as waiting, or it could be
    // called a second time.
    EXPECT_EQ(Waiting(), nullptr);
    EXPECT_EQ(second->targetPos, manager->standPos);
    ASSERT_TRUE(RunUntil([&] { return log().Contains("ReachedRejectedPos2"); }, 15));
    for (const char* line : {"GoingRejectedPos1", "ReachedRejectedPos1", "GoingRejectedPos2"})
        EXPECT_TRUE(log().Contains(line)) << line;
    EXPECT_FALSE(first->gameObject().activeSelf());
}

// A decision's level completes through its visitor: gone with its scene before then (a refused
// revive starts the level over), it completes nothing, nor calls anyone forward, in the next.
TEST_F(VisitorTest, ADecisionWhoseVisitorIsGoneCompletesNoLevel) {
    Stage(3);
    Visitor* first = pool->allVisitors[0].get();
    Visitor* second = pool->allVisitors[1].get();
    ASSERT_TRUE(RunUntil([&] { return first->visitorState == VisitorState::Checking; }, 10));
    ASSERT_TRUE(RunUntil([&] { return Waiting() == second; }, 10));
    first->GoToCasino();
    // Destroyed inside the 3.5 s between decision and completion. The 4 s that follow would be
    // enough for the level to advance if the visitor were still there.
    engine::Destroy(&first->gameObject());
    Advance(4.0f);
    EXPECT_EQ(GameManager::levelNum(), 1);
    EXPECT_EQ(Waiting(), second) << "nobody was called forward";
}

// The visitor inspected in a level divisible by 3 carries the VIP mark and opens the offer.
TEST_F(VisitorTest, VisitorOfLevelThreeIsVip) {
    // Starting at level 2, the first body serves level 2, the second level 3 and the third level
    // 4, so just the second gets the mark.
    Prefs::SetInt("Level", 2);
    GameManager* manager = Stage(3);
    Visitor* first = pool->allVisitors[0].get();
    Visitor* second = pool->allVisitors[1].get();
    ASSERT_TRUE(RunUntil([&] { return first->visitorState == VisitorState::Checking; }, 10));
    EXPECT_FALSE(first->vipParticle) << "fixture bodies have no sparkle";
    // The mark is already there while level 2 is being played: it follows the level the body will
    // serve, not the current one.
    EXPECT_TRUE(second->isVip);
    ASSERT_TRUE(RunUntil([&] { return Waiting() == second; }, 10));

    first->GoToCasino();
    ASSERT_TRUE(RunUntil([&] { return second->visitorState == VisitorState::VipOffer; }, 15));
    EXPECT_EQ(GameManager::levelNum(), 3);
    EXPECT_FALSE(second->isVip) << "cleared as the offer opens";
    EXPECT_TRUE(manager->VipPanel->activeSelf());
    EXPECT_FALSE(pool->allVisitors[2]->isVip) << "level 4's visitor";
}

// With three bodies, the first is back in the pool by the time the third is called forward, and it
// is the only one left to spawn.
TEST_F(VisitorTest, ReturnedVisitorsAreReusedAfterThoseQueuedBefore) {
    Stage(3);
    Visitor* first = pool->allVisitors[0].get();
    Visitor* second = pool->allVisitors[1].get();
    Visitor* third = pool->allVisitors[2].get();
    ASSERT_TRUE(RunUntil([&] { return Waiting() == second; }, 20));
    first->GoToCasino();
    ASSERT_TRUE(RunUntil([&] { return log().Contains("ReachedCasinoPos2"); }, 20));
    EXPECT_TRUE(third->gameObject().activeSelf()) << "spawned when the second was called";

    ASSERT_TRUE(RunUntil([&] { return second->visitorState == VisitorState::Checking; }, 20));
    ASSERT_TRUE(RunUntil([&] { return Waiting() == third; }, 20));
    second->GoToRejectedPos1();
    ASSERT_TRUE(RunUntil([&] { return Current() == third; }, 10));
    EXPECT_TRUE(first->gameObject().activeSelf()) << "the first body comes back out";
    EXPECT_EQ(first->visitorState, VisitorState::Spawning);
}
