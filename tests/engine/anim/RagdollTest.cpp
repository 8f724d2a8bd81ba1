/*
 * Knocks a humanoid down and follows it through the ragdoll's modes: animated with kinematic bones
 * and no joints, falling with 12 bodies held by 11 joints, getting up, and animated again. Impacts
 * are paid out over the fixed steps after the call, so a test has to run frames before it can see
 * their effect. Some tests cut the cycle short with Recover or hold it back through the ragdoll's
 * public times. The last test does without the fixture, since it needs to build the same world
 * twice and compare the final poses.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/RagdollBone.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/anim/BodyFixture.h"

namespace engine::testing {
namespace {

class RagdollTest : public BodyTest {
public:
    void SetUp() override {
        BodyTest::SetUp();
        ragdoll = body->GetComponent<Ragdoll>();
    }
    // The result of bone() is dereferenced unchecked, so pass a bone that has a RagdollBone.
    Transform& Bone(HumanBone bone) { return ragdoll->bone(bone)->transform(); }
    float HipsHeight() { return Bone(HumanBone::Hips).position().y; }
    // The knock-down the game's super punch uses.
    void SuperPunch() {
        // The sum is not normalised: it is 20 forward and 20 up, about 28.3 in all.
        Vector3 velocity = (Vector3::forward() + Vector3::up()) * 20.0f;
        // Falling comes first, because kinematic bodies do not respond to forces.
        ragdoll->SwitchToFalling();
        // The same vector weighs differently in the two calls. As an acceleration over 0.05 s it
        // adds roughly 20 * 0.05 = 1 along both axes, while the chest's velocity change adds the
        // full 20.
        ragdoll->AddImpactToAllBones(velocity, 0.05f, ForceMode::Acceleration);
        ragdoll->AddImpact(*ragdoll->boneBody(HumanBone::Chest), velocity, 0.05f,
                           ForceMode::VelocityChange);
    }

    Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollTest, TheBuilderMakesAStandingBodyWhoseBonesLeadToTheirOwner) {
    // The expected heights are shares of 1.75: the hips at about 0.96 and the head at about 1.52.
    EXPECT_NEAR(HipsHeight(), 0.55f * 1.75f, 0.02f);
    EXPECT_NEAR(Bone(HumanBone::Head).position().y, 0.87f * 1.75f, 0.02f);
    EXPECT_LT(Bone(HumanBone::LeftUpperArm).position().x, 0.0f) << "left is -x";
    int bodies = 0;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto which = static_cast<HumanBone>(i);
        // Bones without a body must still exist by name; they leave the loop once it is known that
        // they have no collider.
        Transform* bone = body->transform().FindDeep(HumanBoneName(which));
        ASSERT_NE(bone, nullptr) << HumanBoneName(which);
        Collider* collider = bone->gameObject().GetComponent<Collider>();
        EXPECT_EQ(collider != nullptr, HumanBoneHasBody(which));
        if (collider == nullptr) continue;
        ++bodies;
        EXPECT_EQ(bone->gameObject().layer(), 5);
        // Starts from the collider, as code that has just hit something would, and checks that it
        // leads to the bone, its ragdoll and the whole body.
        RagdollBone* handler = RagdollBone::Of(*collider);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->bone, which);
        EXPECT_EQ(handler->owningRagdoll(), ragdoll);
        EXPECT_EQ(handler->owner(), body);
        EXPECT_EQ(handler->GetOwnerComponent<Ragdoll>(), ragdoll);
        EXPECT_TRUE(handler->body()->isKinematic());
    }
    EXPECT_EQ(bodies, 12);
    EXPECT_EQ(world().System<PhysicsSystem>().jointCount(), 0) << "joints wait for a fall";
}

TEST_F(RagdollTest, AFelledBodyLiesGetsUpByItselfAndEndsStandingWhereItLay) {
    Vector3 start = body->transform().position();
    SuperPunch();
    EXPECT_EQ(ragdoll->mode(), RagdollMode::Falling);
    // Twelve bodies linked as a tree need one joint fewer than there are bodies.
    EXPECT_EQ(world().System<PhysicsSystem>().jointCount(), 11);
    float lowest = HipsHeight();
    bool down = RunUntil(
        [&] {
            // Sampled at each poll, so that the lowest point of the whole fall is kept and not
            // just the height at its end.
            lowest = std::min(lowest, HipsHeight());
            return ragdoll->mode() == RagdollMode::GettingUp;
        },
        15.0f);
    ASSERT_TRUE(down) << "never got up";
    EXPECT_LT(lowest, 0.4f) << "it lay on the ground";
    // Taken as the getting up begins, to be compared with where the body finally stands.
    Vector3 lay = Bone(HumanBone::Hips).position();
    ASSERT_TRUE(RunUntil([&] { return ragdoll->mode() == RagdollMode::Animated; }, 3.0f));
    Step(30);
    EXPECT_NEAR(HipsHeight(), 0.55f * 1.75f, 0.08f) << "standing again";
    EXPECT_GT(Bone(HumanBone::Head).position().y, HipsHeight() + 0.4f);
    EXPECT_LT(Vector3::Angle(body->transform().up(), Vector3::up()), 1.0f);
    Vector3 now = body->transform().position();
    // Heights are left out, since one point is the hips' and the other the body's root.
    EXPECT_LT(Vector3::Distance({now.x, 0, now.z}, {lay.x, 0, lay.z}), 0.1f)
        << "got up where it lay";
    EXPECT_GT(Vector3::Distance(now, start), 0.5f) << "the punch carried it off";
    EXPECT_TRUE(ragdoll->boneBody(HumanBone::Chest)->isKinematic());
    EXPECT_EQ(world().System<PhysicsSystem>().jointCount(), 0);
}

// A bone kept stirring, as one caught in a contact that never settles: the body gets up once it
// has been down for the longest fall, not before.
TEST_F(RagdollTest, ABodyThatNeverComesToRestGetsUpAfterTheLongestFall) {
    SuperPunch();
    float down = 0.0f;
    bool up = RunUntil(
        [&] {
            // Set again at each poll, because a single push would die out and let the body come to
            // rest.
            ragdoll->boneBody(HumanBone::LeftLowerArm)->setVelocity({0.0f, 0.0f, 1.0f});
            // Adds up frame time from the punch on. The run's limit catches a body that stays down
            // too long, and this sum one that gets up too soon.
            down += Time::deltaTime();
            return ragdoll->mode() == RagdollMode::GettingUp;
        },
        ragdoll->maximumFallTime + 2.0f);
    ASSERT_TRUE(up) << "never got up";
    EXPECT_GT(down, ragdoll->maximumFallTime - 0.5f) << "it got up without the longest fall";
}

// A body put away mid-fall stands in its animated pose at once, and what was still to push it
// is dropped.
TEST_F(RagdollTest, RecoverStandsAFallingBodyUpAtOnceAndDropsPendingImpacts) {
    SuperPunch();
    // Waits half a second before it starts, longer than the ten steps below, so it is still
    // pending when Recover is called.
    ragdoll->AddImpactToAllBones({0, 0, 50}, 0.2f, ForceMode::Acceleration, 0.5f);
    Step(10);
    ASSERT_EQ(ragdoll->mode(), RagdollMode::Falling);
    ragdoll->Recover();
    EXPECT_EQ(ragdoll->mode(), RagdollMode::Animated);
    EXPECT_EQ(world().System<PhysicsSystem>().jointCount(), 0);
    EXPECT_TRUE(ragdoll->boneBody(HumanBone::Chest)->isKinematic());
    // Taken after Recover, so the checks below measure drift since then and not how far the punch
    // carried the body.
    Vector3 start = body->transform().position();
    Step(60);
    EXPECT_NEAR(HipsHeight(), start.y + 0.55f * 1.75f, 0.08f) << "standing in the animated pose";
    EXPECT_NEAR(Bone(HumanBone::Hips).position().z, start.z, 0.1f) << "no push came later";
}

TEST_F(RagdollTest, ImpactsShareOutInstantKindsAndRepeatContinuousOnes) {
    // Without gravity, a change in velocity can come from the impacts alone.
    Physics::setGravity(Vector3::zero());
    auto freeBody = [&](const char* name) {
        GameObject* object = Make(name);
        object->transform().setPosition({5, 5, 0});
        object->AddComponent<BoxCollider>();
        return object->AddComponent<Rigidbody>();
    };
    Rigidbody* kicked = freeBody("Kicked");
    Rigidbody* pushed = freeBody("Pushed");
    // Moved away before the first frame, since both bodies were made at the same spot and would
    // collide.
    pushed->transform().setPosition({-5, 5, 0});
    // 0.06 s is three fixed steps.
    ragdoll->AddImpact(*kicked, {0, 0, 6}, 0.06f, ForceMode::VelocityChange);
    // A delay of 0.1 s is five steps of 0.02 s, so the pushes come on steps six to eight.
    ragdoll->AddImpact(*pushed, {0, 0, 50}, 0.06f, ForceMode::Acceleration, 0.1f);
    world().Frame(0.02f);
    EXPECT_NEAR(kicked->velocity().z, 2.0f, 1e-3f) << "a third per step";
    for (int i = 0; i < 4; ++i)
        world().Frame(0.02f);
    EXPECT_NEAR(kicked->velocity().z, 6.0f, 1e-3f) << "the total, once";
    EXPECT_NEAR(pushed->velocity().z, 0.0f, 1e-3f) << "delayed by five steps";
    for (int i = 0; i < 5; ++i)
        world().Frame(0.02f);
    // A push adds 50 * 0.02 = 1. Ten steps have run by now, two more than needed, so a fourth push
    // would show.
    EXPECT_NEAR(pushed->velocity().z, 50.0f * 0.06f, 1e-3f) << "in full on each of three steps";
}

TEST_F(RagdollTest, RestingRagdollsFallAsleep) {
    // Far longer than the 8 s simulated, so that lying still does not make the body get up before
    // its bones can fall asleep.
    ragdoll->lieStillTime = 1000.0f;
    ragdoll->SwitchToFalling();
    Advance(8.0f);
    for (HumanBone bone : {HumanBone::Hips, HumanBone::Head, HumanBone::LeftLowerLeg})
        EXPECT_TRUE(ragdoll->boneBody(bone)->IsSleeping()) << HumanBoneName(bone);
}

TEST_F(RagdollTest, KinematicBonesFollowTheAnimatedPose) {
    Animator* animator = body->GetComponent<Animator>();
    animator->SetBool("Burn", true);
    Advance(1.0f);
    Transform& arm = Bone(HumanBone::RightLowerArm);
    Rigidbody* armBody = arm.gameObject().GetComponent<Rigidbody>();
    EXPECT_GT(arm.position().y, Bone(HumanBone::Chest).position().y) << "arms up while burning";
    // The bone's transform and its physics body are separate positions, and the body may trail the
    // moving bone a little.
    EXPECT_LT(Vector3::Distance(armBody->position(), arm.position()), 0.15f)
        << "the body follows the bone within a frame";
}

TEST_F(RagdollTest, AnInstantiatedBodyHasItsOwnRagdoll) {
    GameObject* copy = Instantiate(*body);
    copy->transform().setPosition({3, 0, 0});
    auto* copied = copy->GetComponent<Ragdoll>();
    ASSERT_NE(copied, ragdoll);
    RagdollBone* chest = copied->bone(HumanBone::Chest);
    ASSERT_NE(chest, nullptr);
    // A copy could still refer to the original's ragdoll, so the owner is compared as well.
    // Felling the copy alone then shows that the original is unaffected.
    EXPECT_EQ(chest->owningRagdoll(), copied);
    copied->SwitchToFalling();
    Advance(1.0f);
    EXPECT_EQ(ragdoll->mode(), RagdollMode::Animated);
    EXPECT_NEAR(HipsHeight(), 0.55f * 1.75f, 0.05f);
    // Lower than the 0.96 at which even the hips stand, so the copy has gone down.
    EXPECT_LT(chest->transform().position().y, 0.9f);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Felling, lying and getting up replay exactly from the same start.
TEST(RagdollDeterminism, AFelledBodyEndsInTheSamePoseOnEveryRun) {
    // Each call builds a new world and everything in it, and copies the pose out as plain numbers
    // before that world is destroyed.
    auto run = [] {
        World world;
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({60, 1, 60});
        GameObject* body = HumanoidBuilder::BuildBody("Visitor");
        auto* ragdoll = body->GetComponent<Ragdoll>();
        for (int step = 0; step < 1000; ++step) {
            if (step == 10) {
                ragdoll->SwitchToFalling();
                ragdoll->AddImpactToAllBones({0, 20, 20}, 0.05f, ForceMode::Acceleration);
                ragdoll->AddImpact(*ragdoll->boneBody(HumanBone::Head), {0, 20, 20}, 0.05f,
                                   ForceMode::VelocityChange);
            }
            // Fells it a second time at 12 s, with no push; the run ends at 20 s.
            if (step == 600) ragdoll->SwitchToFalling();
            world.Frame(0.02f);
        }
        std::vector<float> pose;
        for (Transform* bone : body->GetComponentsInChildren<Transform>()) {
            Vector3 p = bone->position();
            pose.insert(pose.end(), {p.x, p.y, p.z});
        }
        return pose;
    };
    std::vector<float> first = run();
    // Compared without a tolerance, so the slightest drift between the runs fails.
    EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace engine::testing
