/*
 * Tests the animator through the poses it produces on two rigs, a humanoid body and a right hand.
 * Each fixture builds the bones, attaches an animator with the matching controller, and the tests
 * then set parameters, step frames and measure where the bones went. Most limits are deliberately
 * loose, so a pose can be retuned without breaking them, while exact comparisons mark bones that
 * must not be written at all.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/HandController.h"
#include "engine/anim/HandRigBuilder.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/anim/HumanoidController.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

// A body with the humanoid controller and no physics.
class HumanoidAnimatorTest : public EngineTest {
public:
    void SetUp() override {
        body = Make("Body");
        skeleton = HumanoidBuilder::BuildSkeleton(body->transform());
        animator = body->AddComponent<Animator>(std::make_unique<HumanoidController>());
    }
    HumanoidController& controller() {
        // The cast holds because SetUp installs a HumanoidController.
        return *static_cast<HumanoidController*>(animator->controller());
    }
    // How far forward (+z of the body) a bone's end has swung, in degrees from hanging down.
    float Swing(HumanBone bone) {
        // Turns the bone's down axis into world space and measures its angle about the x axis, so
        // a bone hanging straight gives 0.
        Vector3 down = skeleton[bone]->rotation() * Vector3::down();
        return Vector3::SignedAngle(Vector3::down(), down, Vector3::right());
    }
    Vector3 Hand(HumanBone hand) { return skeleton[hand]->position(); }

    GameObject* body = nullptr;
    HumanoidSkeleton skeleton;
    Animator* animator = nullptr;
};

TEST_F(HumanoidAnimatorTest, ParametersOfEachKindAreKeptAndUnknownOnesWarnOnce) {
    animator->SetBool("Burn", true);
    EXPECT_TRUE(animator->GetBool("Burn"));
    EXPECT_FALSE(animator->GetBool("Electrocute"));
    // Set twice on purpose: the log must hold one warning for the name, not one per call.
    animator->SetBool("Missing", true);
    animator->SetBool("Missing", true);
    // Burn is a bool, so this call must be tolerated although the name exists.
    animator->SetFloat("Burn", 2.0f);  // wrong kind
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_EQ(log().Count("parameter 'Missing' does not exist"), 1);
    EXPECT_TRUE(animator->HasParameter("PunchDirection"));
    EXPECT_FALSE(animator->HasParameter("Missing"));
}

TEST_F(HumanoidAnimatorTest, ATriggerIsConsumedOnceAndCanBeReset) {
    animator->SetTrigger("Punch");
    // No frame is stepped between setting and consuming, so the controller has no chance to take
    // the trigger first.
    EXPECT_TRUE(animator->ConsumeTrigger("Punch"));
    EXPECT_FALSE(animator->ConsumeTrigger("Punch"));
    animator->SetTrigger("Punch");
    animator->ResetTrigger("Punch");
    EXPECT_FALSE(animator->ConsumeTrigger("Punch"));
}

TEST_F(HumanoidAnimatorTest, LayerWeightsAreClampedAndNamed) {
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Punching"), 1);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    // A weight of 3 must be stored as 1, the upper limit.
    animator->SetLayerWeight(1, 3.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    // With two layers the valid indices are 0 and 1; a bad index is logged and the test carries
    // on.
    animator->SetLayerWeight(7, 1.0f);
    EXPECT_TRUE(log().Contains("no layer 7"));
}

TEST_F(HumanoidAnimatorTest, TheWalkCycleRunsWhileTheBodyMovesAndIdlesWhenItStops) {
    float widest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        // Moves the body at 1.2 units per second. No walk parameter is set, so the controller has
        // to work out the walk from the change of position.
        body->transform().setPosition(body->transform().position() + Vector3(0, 0, 1.2f * kFrame));
        Step();
        // The legs cross in every stride, so a single frame could show almost no gap; the widest
        // one over the whole walk is kept.
        widest = std::max(
            widest, std::fabs(Swing(HumanBone::LeftUpperLeg) - Swing(HumanBone::RightUpperLeg)));
    }
    EXPECT_GT(controller().walkWeight(), 0.9f);
    EXPECT_GT(widest, 30.0f) << "the legs stride apart";
    // Gives the walk time to fade out before the legs are expected to hang together again.
    Step(90);
    EXPECT_LT(controller().walkWeight(), 0.05f);
    EXPECT_LT(std::fabs(Swing(HumanBone::LeftUpperLeg) - Swing(HumanBone::RightUpperLeg)), 2.0f);
    // Jumps more than 40 units in one go; taken as speed, this would start a full walk.
    body->transform().setPosition({0, 0, 50});
    Step(2);
    EXPECT_LT(controller().walkWeight(), 0.2f) << "a placement is not a walk";
}

TEST_F(HumanoidAnimatorTest, BurningThrowsTheArmsUpAndElectrocutionSpreadsThem) {
    // Read before any pose plays, so the hands are compared with a fixed height.
    float chest = skeleton[HumanBone::Chest]->position().y;
    animator->SetBool("Burn", true);
    Step(40);
    EXPECT_GT(Hand(HumanBone::LeftHand).y, chest);
    EXPECT_GT(Hand(HumanBone::RightHand).y, chest);
    // The two states are switched in the same frame, so the spread pose also has to take over from
    // the raised arms.
    animator->SetBool("Burn", false);
    animator->SetBool("Electrocute", true);
    Step(40);
    // The left hand lies on the negative x side, so spreading moves the hands apart with opposite
    // signs.
    EXPECT_LT(Hand(HumanBone::LeftHand).x, -0.35f);
    EXPECT_GT(Hand(HumanBone::RightHand).x, 0.35f);
}

TEST_F(HumanoidAnimatorTest, PunchesOnLayerOneThrowTheFistNamedByPunchDirection) {
    // The punching layer starts at weight 0 and has to be turned on before fists show.
    animator->SetLayerWeight(1, 1.0f);
    Step(10);
    // Both guard positions are taken once the fists are up, so the reach below counts only the
    // punch and not the raising of the arms.
    float guardRight = Hand(HumanBone::RightHand).z;
    float guardLeft = Hand(HumanBone::LeftHand).z;
    EXPECT_GT(guardRight, 0.15f) << "fists up in front";
    // True selects the right fist and false the left. It is set before the trigger so that the
    // punch starts with the intended side.
    animator->SetBool("PunchDirection", true);
    animator->SetTrigger("Punch");
    Step(12);  // 0.2 s: full reach
    EXPECT_GT(Hand(HumanBone::RightHand).z, guardRight + 0.2f);
    EXPECT_LT(Hand(HumanBone::LeftHand).z, guardLeft + 0.02f) << "the other fist stays back";
    // Together with the 12 frames above this makes 42, by which time the punch must have ended and
    // left the controller free for the next.
    Step(30);
    EXPECT_FALSE(controller().punching());
    animator->SetBool("PunchDirection", false);
    animator->SetTrigger("Punch");
    Step(12);
    EXPECT_GT(Hand(HumanBone::LeftHand).z, guardLeft + 0.2f);
}

TEST_F(HumanoidAnimatorTest, PunchingDoesNothingToTheBodyWhileLayerOneIsOff) {
    // Lets the idle pose begin first, so the comparison does not pick up the change from the bind
    // pose.
    Step(5);
    Vector3 before = Hand(HumanBone::RightHand);
    animator->SetBool("PunchDirection", true);
    animator->SetTrigger("Punch");
    Step(12);
    // A small allowance, since the idle pose may still move the hand slightly.
    EXPECT_LT(Vector3::Distance(Hand(HumanBone::RightHand), before), 0.05f);
}

TEST_F(HumanoidAnimatorTest, RebindAndUpdateZeroShowTheInitialPose) {
    // Taken before the first update, so this is the bind pose; the position after Update(0) is the
    // first idle pose. The two are kept apart because Rebind restores one and the next update the
    // other.
    Vector3 rest = Hand(HumanBone::RightHand);
    animator->Update(0.0f);
    Vector3 initial = Hand(HumanBone::RightHand);
    animator->SetBool("Burn", true);
    animator->SetLayerWeight(1, 1.0f);
    Step(30);
    // Asserts that the arm has really moved; without that, the checks after Rebind could pass with
    // nothing restored.
    ASSERT_GT(Vector3::Distance(Hand(HumanBone::RightHand), rest), 0.3f);
    animator->Rebind();
    EXPECT_FALSE(animator->GetBool("Burn"));
    EXPECT_TRUE(Vector3::Approximately(Hand(HumanBone::RightHand), rest, 1e-4f)) << "bind pose";
    // The weight is put back by hand so that the guard pose does not mix into the idle pose
    // compared below.
    animator->SetLayerWeight(1, 0.0f);
    animator->Update(0.0f);
    EXPECT_TRUE(Vector3::Approximately(Hand(HumanBone::RightHand), initial, 1e-4f))
        << "the first idle pose again";
}

TEST_F(HumanoidAnimatorTest, ADisabledOrOverriddenAnimatorLeavesTheBonesAlone) {
    Step(2);
    Transform& arm = *skeleton[HumanBone::RightUpperArm];
    // A rotation chosen by the test; if the animator writes the bone even once, the exact
    // comparisons fail.
    arm.setLocalRotation(Quaternion::Euler(0, 0, 90));
    animator->setEnabled(false);
    Step(5);
    EXPECT_EQ(arm.localRotation(), Quaternion::Euler(0, 0, 90));
    animator->setEnabled(true);
    // Enabled again but with writing switched off: the animator runs, yet the bone must keep the
    // test's rotation.
    animator->applyPose = false;
    animator->SetBool("Burn", true);
    Step(5);
    EXPECT_EQ(arm.localRotation(), Quaternion::Euler(0, 0, 90));
    EXPECT_FALSE(animator->pose().empty()) << "the pose is still worked out";
}

class HandAnimatorTest : public EngineTest {
public:
    void SetUp() override {
        rig = Make("RightHandRig");
        bones = HandRigBuilder::Build(rig->transform(), HandSide::Right);
        animator = rig->AddComponent<Animator>(std::make_unique<HandController>(HandSide::Right));
    }
    HandController& controller() { return *static_cast<HandController*>(animator->controller()); }
    // How far the index fingertip reaches ahead of the wrist; curling pulls it in.
    float IndexReach() {
        // The fingertip is a point 0.04 along the last joint, converted into the hand's own space
        // so that movement of the arm does not count as curling.
        return bones.hand->InverseTransformPoint(bones.fingers[3]->TransformPoint({0, 0, 0.04f})).z;
    }

    GameObject* rig = nullptr;
    HandRig bones;
    Animator* animator = nullptr;
};

TEST_F(HandAnimatorTest, GrabCurlsTheFingersAndPunchMakesAFist) {
    Step(10);
    float open = IndexReach();
    animator->SetBool("Grab", true);
    Step(20);
    // The grab is measured before the punch is added, which gives three steps to compare: open,
    // holding and fist, each at least 0.02 shorter than the last.
    float holding = IndexReach();
    animator->SetBool("Punch", true);
    Step(20);
    EXPECT_LT(holding, open - 0.02f);
    EXPECT_LT(IndexReach(), holding - 0.02f);
    EXPECT_EQ(controller().fingerCurl(), 1.0f);
    // Both switches are cleared, and the finger must return to its open reach within 0.001.
    animator->SetBool("Grab", false);
    animator->SetBool("Punch", false);
    Step(20);
    EXPECT_NEAR(IndexReach(), open, 1e-3f);
}

TEST_F(HandAnimatorTest, ThrowAndScanAreGesturesThatEndByThemselves) {
    for (const char* trigger : {"Throw", "Scan"}) {
        Step(5);
        // Taken again for each gesture, so the second is compared with the pose that the first
        // left behind.
        Quaternion rest = bones.forearm->localRotation();
        animator->SetTrigger(trigger);
        float most = 0.0f;
        for (int i = 0; i < 80; ++i) {
            Step();
            // The gesture is over by the last frame, so its peak has to be collected along the
            // way.
            most = std::max(most, Quaternion::Angle(bones.forearm->localRotation(), rest));
        }
        EXPECT_GT(most, 15.0f) << trigger;
        EXPECT_LT(Quaternion::Angle(bones.forearm->localRotation(), rest), 0.5f) << trigger;
        EXPECT_FALSE(controller().throwing() || controller().scanning());
    }
}

TEST_F(HandAnimatorTest, TheHandBoneStaysTheGamesToMove) {
    // Fist and throw run together here, yet the position set by the game must come through
    // exactly.
    bones.hand->setLocalPosition({0.1f, 0.2f, 0.3f});
    animator->SetBool("Punch", true);
    animator->SetTrigger("Throw");
    Step(20);
    EXPECT_EQ(bones.hand->localPosition(), Vector3(0.1f, 0.2f, 0.3f));
}

TEST_F(HandAnimatorTest, AnInstantiatedRigAnimatesItsOwnBones) {
    GameObject* copy = Instantiate(*rig);
    auto* copied = copy->GetComponent<Animator>();
    copied->SetBool("Punch", true);
    Step(20);
    // The original must stay open while the copy makes a fist, which shows that they do not share
    // controller state.
    EXPECT_EQ(controller().fingerCurl(), 0.0f);
    // Compares pointers: the copy's first bone must be the forearm in its own hierarchy, not the
    // original's.
    EXPECT_EQ(copied->bone(0), copy->transform().Find("Forearm"));
}

}  // namespace
}  // namespace engine::testing
