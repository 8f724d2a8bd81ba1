#include "game/props/Pistol.h"

#include <gtest/gtest.h>

#include "tests/game/props/PropFixture.h"

namespace {

struct PistolCase {
    const char* name;
    int hitsOnFirst;
    VisitorState secondState;
    bool secondFalls;
};

class PistolShots : public PropTest, public ::testing::WithParamInterface<PistolCase> {};

// The count of ragdoll hits belongs to the pistol, across visitors; the fifth fells its visitor
// only if that one is being inspected, and is spent either way. Every hit angers.
TEST_P(PistolShots, TheFifthRagdollHitFellsOnlyAnInspectedVisitor) {
    const PistolCase& c = GetParam();
    Visitor* first = Standing("First", 4, VisitorState::Checking);
    Visitor* second = Standing("Second", 4, c.secondState);
    second->transform().setPosition({3, 0, 4});
    auto* pistol = MakeProp<Pistol>(
        "Pistol", [](Pistol& gun) { gun.layerMask = Layers::Mask(Layers::VisitorBones); });
    auto shoot = [&](Visitor& at) {
        Aim(at);
        Step();
        pistol->Use();
        Advance(Pistol::kFireInterval + 0.02f);
    };
    for (int i = 0; i < c.hitsOnFirst; ++i)
        shoot(*first);
    shoot(*second);
    EXPECT_EQ(pistol->count, 0);
    EXPECT_EQ(first->angryCount, c.hitsOnFirst);
    EXPECT_EQ(second->angryCount, 1);
    EXPECT_EQ(second->ragdoll->mode() == engine::RagdollMode::Falling, c.secondFalls);
    EXPECT_EQ(first->ragdoll->mode(), engine::RagdollMode::Animated);
}

INSTANTIATE_TEST_SUITE_P(Cases, PistolShots,
                         ::testing::Values(PistolCase{"FourHereAndAFifthOnAnInspectedOne", 4,
                                                      VisitorState::Checking, true},
                                           PistolCase{"FourHereAndAFifthOnOneWalkingAway", 4,
                                                      VisitorState::Declined, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One shot per 0.15 s: a second press inside it does nothing, even after a miss.
TEST_F(PropTest, APistolFiresAtMostEveryFifteenHundredths) {
    Visitor* visitor = Standing("Visitor", 4, VisitorState::Checking);
    auto* pistol = MakeProp<Pistol>("Pistol", [](Pistol&) {});
    camera->LookAt({0, 10, 0});  // at the sky
    pistol->Use();
    Aim(*visitor);
    Step();
    pistol->Use();
    EXPECT_EQ(visitor->angryCount, 0);
    Advance(0.16f);
    pistol->Use();
    EXPECT_EQ(visitor->angryCount, 1);
}

// The impact effect rides with the body it hit without being its child: when that body goes,
// the effect stays for the next shot.
TEST_F(PropTest, TheImpactEffectOutlivesTheBodyItHit) {
    Visitor* visitor = Standing("Visitor", 4, VisitorState::Checking);
    engine::GameObject* effect = Make("Impact");
    auto* pistol = MakeProp<Pistol>("Pistol", [&](Pistol& gun) {
        gun.bulletEffect = effect->AddComponent<engine::ParticleSystem>();
    });
    Aim(*visitor);
    Step();
    pistol->Use();
    EXPECT_EQ(effect->transform().parent(), nullptr);
    engine::Destroy(&visitor->gameObject());
    Advance(0.2f);
    ASSERT_TRUE(pistol->bulletEffect) << "the effect still exists";
    camera->LookAt({0, 1.5f, 10});
    pistol->Use();
}

}  // namespace
