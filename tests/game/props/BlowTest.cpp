#include "game/visitors/Blow.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/props/Hammer.h"
#include "game/props/Taser.h"
#include "tests/game/props/PropFixture.h"

namespace {

struct BlowCase {
    const char* name;
    VisitorState state;
    int anger;  // after two touches 0.2 s apart, and a third 0.5 s later
};

class HammerBlows : public PropTest, public ::testing::WithParamInterface<BlowCase> {};

// While the hammer swings, a touch of a visitor bone is a blow: it pushes the bone and bursts;
// the gate then stays shut for 0.4 s. Only the visitor being inspected gets angry.
TEST_P(HammerBlows, OneBlowPerPauseAndOnlyAnInspectedVisitorGetsAngry) {
    const BlowCase& c = GetParam();
    Visitor* visitor = Standing("Visitor", 2, c.state);
    manager->currentVisitor = visitor;
    engine::GameObject* burstObject = Make("Burst");
    auto* hammer = MakeProp<Hammer>("Hammer", [&](Hammer& h) {
        h.bodySlamParticle = burstObject->AddComponent<engine::ParticleSystem>();
        h.bodySlamParticle->playOnAwake = false;
    });
    hammer->isUsing = true;
    engine::Collision touch = TouchOf(Chest(*visitor));
    hammer->OnCollisionEnter(touch);
    EXPECT_TRUE(hammer->bodySlamParticle->isPlaying()) << "the burst shows whoever is hit";
    Advance(0.2f);
    hammer->OnCollisionEnter(touch);
    Advance(0.5f);
    hammer->OnCollisionEnter(touch);
    EXPECT_EQ(visitor->angryCount, c.anger);
}

INSTANTIATE_TEST_SUITE_P(Cases, HammerBlows,
                         ::testing::Values(BlowCase{"Inspected", VisitorState::Checking, 2},
                                           BlowCase{"WalkingAway", VisitorState::Approved, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Not swinging, the hammer touching a visitor is no blow at all.
TEST_F(PropTest, AHammerAtRestHitsNobody) {
    Visitor* visitor = Standing("Visitor", 2, VisitorState::Checking);
    manager->currentVisitor = visitor;
    auto* hammer = MakeProp<Hammer>("Hammer", [](Hammer&) {});
    hammer->OnCollisionEnter(TouchOf(Chest(*visitor)));
    EXPECT_EQ(visitor->angryCount, 0);
    EXPECT_TRUE(hammer->canDamage);
}

// The taser's thrust spends its touch on a visitor who is not being inspected, and shocks
// nobody.
TEST_F(PropTest, ATaserTouchOnAVisitorNotInspectedIsSpentOnNothing) {
    Visitor* visitor = Standing("Visitor", 2, VisitorState::Waiting);
    auto* taser = MakeProp<Taser>("Taser", [](Taser&) {});
    taser->isUsing = true;
    taser->OnCollisionEnter(TouchOf(Chest(*visitor)));
    EXPECT_FALSE(taser->isUsing);
    EXPECT_FALSE(taser->IsShocking(*visitor));
    EXPECT_FALSE(log().Contains("Electrocute"));
}

}  // namespace
