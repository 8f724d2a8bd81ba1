/*
 * Builds small scenes, steps the physics and checks the poses, velocities, sleep state and body
 * counts that come out. Most scenes use the fixture's box and floor helpers, and expected
 * positions follow from simple arithmetic on sizes, speeds and step lengths. Simulate runs a scene
 * for a span of time, while FixedStep is called directly where a result depends on exactly one
 * step. The last test leaves the fixture out and builds its own World twice, so that nothing
 * carries over between the two runs.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, ADroppedBoxComesToRestOnTheFloorAndFallsAsleep) {
    Floor();
    GameObject* box = Box("Box", {0, 3, 0});
    // The fall is caught midway: at about 9.8 units per second squared, half a second covers
    // roughly 1.2, from 3 to about 1.8.
    Simulate(0.5f);
    EXPECT_LT(box->transform().position().y, 2.0f) << "falls under gravity";
    Simulate(4.0f);
    // The centre of a resting box sits half its height above the floor, hence 0.5.
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(Body(box).IsSleeping());
    // The system's count must agree with the body's own sleep flag, and this scene has no other
    // box that could be awake.
    EXPECT_EQ(world().System<PhysicsSystem>().awakeBodyCount(), 0);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expected;  // speed after one fixed step of a 2 kg body pushed with 10
    } cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    // With mass 2, push 10 and step 0.02, the expected speeds are 0.1 for Force, 0.2 for
    // Acceleration, 5 for Impulse and 10 for VelocityChange. Mass divides the first and third, and
    // step length scales the first two.
    for (const Case& c : cases) {
        GameObject* box = Box("Box", {0, 10, 0}, false, 2.0f);
        Body(box).setUseGravity(false);
        Body(box).AddForce({10, 0, 0}, c.mode);
        // Exactly one step: a Force or Acceleration push would add a different speed if it acted
        // for a longer time.
        world().System<PhysicsSystem>().FixedStep(0.02f);
        EXPECT_NEAR(Body(box).velocity().x, c.expected, 1e-3f) << int(c.mode);
        // Destroyed at once, because the next case puts its box in the same place and the two
        // would collide.
        DestroyImmediate(box);
    }
}

TEST_F(RigidbodyTest, FrozenAxesHoldUnderForcesAndPushes) {
    using C = RigidbodyConstraints;
    struct Case {
        C frozen;
        int heldAxis;
    } cases[] = {{C::FreezePositionX, 0}, {C::FreezePositionY, 1}, {C::FreezePositionZ, 2}};
    for (const Case& c : cases) {
        GameObject* box = Box("Box", {0, 5, 0});
        // The constraint is set before the velocity and the impulse, so both try to move an axis
        // that is already held.
        Body(box).setConstraints(c.frozen);
        Body(box).setVelocity({3, 3, 3});
        Body(box).AddForce({50, 50, 50}, ForceMode::Impulse);
        Simulate(0.5f);
        // The box starts at (0, 5, 0), so a held y must stay at 5 and a held x or z at 0. For y
        // this also means gravity is resisted.
        EXPECT_NEAR(box->transform().position()[c.heldAxis], c.heldAxis == 1 ? 5.0f : 0.0f, 1e-4f);
        // Exact zero: the 3 set above and the impulse must leave nothing behind on the held axis.
        EXPECT_EQ(Body(box).velocity()[c.heldAxis], 0.0f);
        DestroyImmediate(box);
    }
}

TEST_F(RigidbodyTest, FreezingRotationAboutXAndZKeepsABodyUprightWhenPushedOffCentre) {
    Floor();
    GameObject* body = Box("Walker", {0, 0.5f, 0});
    Body(body).setConstraints(RigidbodyConstraints::FreezeRotationX |
                              RigidbodyConstraints::FreezeRotationZ);
    // The torque has parts about all three axes; x and z must be cancelled while the 5 about y
    // gets through.
    Body(body).AddTorque({20, 5, 20}, ForceMode::VelocityChange);
    Body(body).setVelocity({2, 0, 1});
    Simulate(1.0f);
    EXPECT_NEAR(Vector3::Angle(body->transform().up(), Vector3::up()), 0.0f, 0.1f);
    // Without this check a body whose rotation was frozen altogether would pass as well.
    EXPECT_GT(Quaternion::Angle(body->transform().rotation(), Quaternion::identity()), 1.0f)
        << "still free to turn about y";
}

TEST_F(RigidbodyTest, FreezeAllHoldsABodyInTheAir) {
    GameObject* box = Box("Box", {1, 2, 3});
    Body(box).setConstraints(RigidbodyConstraints::FreezeAll);
    Simulate(1.0f);
    // Gravity is still on, and the comparison has no tolerance, so even a slight sag would fail.
    EXPECT_EQ(box->transform().position(), Vector3(1, 2, 3));
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Floor();
    GameObject* pusher = Box("Pusher", {-2, 0.5f, 0}, true);
    GameObject* crate = Box("Crate", {0, 0.5f, 0});
    // Lets the crate settle on the floor before the pusher starts to move.
    Simulate(0.5f);
    // Sixty moves of 0.03 add up to 1.8, taking the pusher from -2 to -0.2. Stepping after each
    // move lets the body follow in small sweeps instead of one jump.
    for (int i = 0; i < 60; ++i) {
        pusher->transform().setPosition(pusher->transform().position() + Vector3(0.03f, 0, 0));
        Step();
    }
    EXPECT_NEAR(pusher->transform().position().x, -0.2f, 1e-4f) << "kinematic never simulated";
    // With boxes one unit wide, the pusher's front face ends at -0.2 + 0.5 = 0.3, which puts the
    // crate's centre at about 0.8. The bound of 0.75 leaves a little room for overlap.
    EXPECT_GT(crate->transform().position().x, 0.75f) << "pushed ahead of it";
}

TEST_F(RigidbodyTest, MovePositionSweepsAKinematicBodyThereDuringTheStep) {
    GameObject* body = Box("Lift", {0, 0, 0}, true);
    // This only sets a target; the transform changes when the next step carries the body there.
    Body(body).MovePosition({0, 1, 0});
    EXPECT_EQ(body->transform().position(), Vector3(0, 0, 0)) << "not before the step";
    world().System<PhysicsSystem>().FixedStep(0.02f);
    EXPECT_NEAR(body->transform().position().y, 1.0f, 1e-5f);
    // One unit covered in 0.02 seconds is a speed of 50. Contacts need that speed to push what the
    // body meets.
    EXPECT_NEAR(Body(body).velocity().y, 50.0f, 0.1f) << "swept, so it pushes";
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformPlacesIt) {
    GameObject* box = Box("Box", {0, 5, 0});
    Simulate(0.2f);
    // Written to the transform and not to the body, so the next step has to pick the change up and
    // not overwrite it with the simulated pose.
    box->transform().setPosition({4, 10, 0});
    world().System<PhysicsSystem>().FixedStep(0.02f);
    EXPECT_NEAR(box->transform().position().x, 4.0f, 1e-4f);
    // The tolerance covers one step of falling: after about 0.2 seconds the speed is near 2, so a
    // step of 0.02 moves the box by about 0.04.
    EXPECT_NEAR(box->transform().position().y, 10.0f, 0.1f);
}

TEST_F(RigidbodyTest, SettingAPoseTeleportsBodyAndTransformAtOnce) {
    GameObject* lift = Box("Lift", {0, 0, 0}, true);
    GameObject* crate = Box("Crate", {0, 1.2f, 0});
    // Setting the body's position moves body and transform together before a step runs, unlike
    // MovePosition, which waits for the step.
    Body(lift).setPosition({10, 0, 0});
    EXPECT_EQ(Body(lift).position(), Vector3(10, 0, 0));
    EXPECT_EQ(lift->transform().position(), Vector3(10, 0, 0));
    world().System<PhysicsSystem>().FixedStep(0.02f);
    // A sweep over 10 units in 0.02 seconds would have shown up here as a speed of 500.
    EXPECT_EQ(Body(lift).velocity(), Vector3::zero()) << "placed, not swept";
    EXPECT_NEAR(crate->transform().position().x, 0.0f, 1e-4f) << "nothing was pushed on the way";
}

TEST_F(RigidbodyTest, SwitchingToDynamicReleasesAHeldBodyWithGravity) {
    GameObject* box = Box("Item", {0, 5, 0}, true);
    Simulate(0.5f);
    // Held exactly in place although gravity is on, because a kinematic body is not moved by
    // forces.
    EXPECT_EQ(box->transform().position().y, 5.0f);
    Body(box).setIsKinematic(false);
    Simulate(0.5f);
    EXPECT_LT(box->transform().position().y, 4.0f);
}

TEST_F(RigidbodyTest, ChildCollidersMakeOneCompoundBody) {
    Floor();
    GameObject* stool = Make("Stool");
    stool->transform().setPosition({0, 2, 0});
    Rigidbody* body = stool->AddComponent<Rigidbody>();
    // The legs hang on child objects without bodies of their own. Each is 1 high and centred on
    // the stool's origin, so their lower ends are 0.5 below it, which is the resting height
    // expected further down.
    for (float x : {-0.5f, 0.5f}) {
        GameObject* leg = Make("Leg", &stool->transform());
        leg->transform().setLocalPosition({x, 0, 0});
        leg->AddComponent<BoxCollider>()->setSize({0.2f, 1, 0.2f});
    }
    // A collider on a child belongs to the body on its parent; without that link the stool would
    // fall through the floor.
    EXPECT_EQ(stool->transform()
                  .GetChild(0)
                  ->gameObject()
                  .GetComponent<BoxCollider>()
                  ->attachedRigidbody(),
              body);
    Simulate(3.0f);
    EXPECT_NEAR(stool->transform().position().y, 0.5f, 0.03f) << "stands on both legs";
    EXPECT_NEAR(Vector3::Angle(stool->transform().up(), Vector3::up()), 0.0f, 1.0f);
}

TEST_F(RigidbodyTest, AnInstantiatedCopyIsSimulatedOnItsOwn) {
    GameObject* original = Box("Box", {0, 5, 0});
    Body(original).setConstraints(RigidbodyConstraints::FreezeAll);
    GameObject* copy = Instantiate(*original);
    // Unfreezing the copy must leave the original's constraints alone, which the exact 5 below
    // confirms.
    Body(copy).setConstraints(RigidbodyConstraints::None);
    // Moved aside because the copy would otherwise overlap the original.
    copy->transform().setPosition({3, 5, 0});
    Simulate(0.5f);
    EXPECT_EQ(original->transform().position().y, 5.0f);
    EXPECT_LT(copy->transform().position().y, 4.0f);
    EXPECT_EQ(world().System<PhysicsSystem>().bodyCount(), 2);
}

TEST_F(RigidbodyTest, DeactivatedBodiesLeaveTheWorldAndComeBackWithTheirVelocity) {
    GameObject* box = Box("Box", {0, 5, 0});
    Body(box).setUseGravity(false);
    Body(box).setVelocity({1, 0, 0});
    box->SetActive(false);
    // Both counts drop as soon as the object is deactivated, with no step in between.
    EXPECT_EQ(world().System<PhysicsSystem>().bodyCount(), 0);
    EXPECT_EQ(world().System<PhysicsSystem>().colliderCount(), 0);
    box->SetActive(true);
    Simulate(1.0f);
    // A speed of 1 kept through the deactivation covers 1 unit in one second; a lost velocity
    // would leave the box at 0.
    EXPECT_NEAR(box->transform().position().x, 1.0f, 0.05f);
}

TEST_F(RigidbodyTest, ChangingAColliderRebuildsItsBody) {
    Floor();
    GameObject* box = Box("Box", {0, 1, 0});
    auto* collider = box->GetComponent<BoxCollider>();
    Simulate(1.0f);
    // The box rests with its centre at 0.5, so a half height of 1 sinks it 0.5 into the floor, and
    // the solver has to lift it to 1.
    collider->setSize({2, 2, 2});
    Simulate(1.0f);
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.03f) << "rests on the bigger box";
    // The size of 2 is scaled by 0.5 to a height of 1, so the centre comes to rest at 0.5 again.
    box->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    Simulate(1.0f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f) << "scaled with its object";
    // With no solid shape left the box drops through the floor, and a second of falling takes it
    // well below -1.
    collider->setIsTrigger(true);
    Simulate(1.0f);
    EXPECT_LT(box->transform().position().y, -1.0f) << "a trigger holds nothing up";
}

// The same scene stepped twice from scratch gives bit-identical poses.
TEST(PhysicsDeterminism, TheSameSceneGivesTheSamePosesOver1000Steps) {
    // The World lives inside the lambda, so it is gone before the next run starts.
    // GameObject::Create is given no world, so one has to exist before the first object is made.
    auto run = [] {
        World world;
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({40, 1, 40});
        std::vector<GameObject*> boxes;
        // Boxes and spheres alternate, start 1.1 apart in height with small offsets and tilts, and
        // tumble into a pile with many contacts, where a difference in solving order would soon
        // spread.
        for (int i = 0; i < 20; ++i) {
            GameObject* box = GameObject::Create("Box");
            box->transform().setPosition(
                {0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)});
            box->transform().setEulerAngles({float(i) * 7.0f, float(i) * 13.0f, 0});
            box->AddComponent<Rigidbody>();
            if (i % 2 == 0) {
                box->AddComponent<BoxCollider>();
            } else {
                box->AddComponent<SphereCollider>();
            }
            boxes.push_back(box);
        }
        for (int step = 0; step < 1000; ++step)
            world.Frame(0.02f);
        // Seven numbers per object, 140 in all, copied out before the World and its objects go
        // away.
        std::vector<float> poses;
        for (GameObject* box : boxes) {
            Vector3 p = box->transform().position();
            Quaternion q = box->transform().rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return poses;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    // Fatal on a mismatch, since the loop below uses the first size to index both lists.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
}  // namespace engine::testing
