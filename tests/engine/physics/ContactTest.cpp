/*
 * These tests set up colliders and bodies, run the simulation and check which contact callbacks
 * arrive, in what order and with what data. ContactLog components on the objects write enters and
 * exits into one shared journal and merely count stays, so a whole journal can be compared however
 * long a contact lasts. Log() therefore has to be called before the steps whose callbacks matter.
 * Most scenes use the fixture's floor, whose top lies at y = 0, and its 1 m boxes, which rest with
 * their centre at y = 0.5.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class ContactTest : public PhysicsTest {
public:
    // All logs made here share the journal, which makes the order between the two sides of a
    // contact visible.
    ContactLog* Log(GameObject* object) { return object->AddComponent<ContactLog>(&journal); }
    int Count(const std::string& entry) const {
        return int(std::count(journal.begin(), journal.end(), entry));
    }
    std::vector<std::string> journal;
};

TEST_F(ContactTest, ABoxLandingOnTheFloorTellsBothSidesOnceThenStays) {
    GameObject* floor = Floor();
    // The box's underside starts one metre above the floor, so the contact begins during the
    // simulation.
    GameObject* box = Box("Box", {0, 1.5f, 0});
    ContactLog* floorLog = Log(floor);
    ContactLog* boxLog = Log(box);
    Simulate(2.0f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Floor.CollisionEnter:Box", "Box.CollisionEnter:Floor"}));
    // Stays are missing from the journal above because the log only counts them.
    EXPECT_GT(boxLog->stays, 5);
    EXPECT_EQ(boxLog->otherBody, nullptr) << "the floor has no body";
    EXPECT_EQ(floorLog->otherBody, &Body(box));
    // Normals point from the other collider towards the receiver.
    EXPECT_TRUE(Vector3::Approximately(boxLog->first.normal, {0, 1, 0}, 1e-3f));
    EXPECT_TRUE(Vector3::Approximately(floorLog->first.normal, {0, -1, 0}, 1e-3f));
    EXPECT_NEAR(boxLog->first.point.y, 0.0f, 0.05f);
    EXPECT_EQ(boxLog->first.thisCollider, box->GetComponent<BoxCollider>());

    // Lifts the box clear of the floor. The exits come from the steps that follow, once the pair
    // is found apart.
    Body(box).setPosition({0, 5, 0});
    Step(3);
    EXPECT_EQ(Count("Box.CollisionExit:Floor"), 1);
    EXPECT_EQ(Count("Floor.CollisionExit:Box"), 1);
}

TEST_F(ContactTest, SleepingPairsStayTouchingWithoutStayCalls) {
    Floor();
    GameObject* box = Box("Box", {0, 0.5f, 0});
    ContactLog* boxLog = Log(box);
    Simulate(4.0f);
    ASSERT_TRUE(Body(box).IsSleeping());
    // The count at the moment of sleep; a sleeping pair must not add to it.
    int stays = boxLog->stays;
    Simulate(1.0f);
    EXPECT_EQ(boxLog->stays, stays);
    Body(box).WakeUp();
    Step(3);
    EXPECT_GT(boxLog->stays, stays);
    EXPECT_EQ(Count("Box.CollisionExit:Floor"), 0);
    // Neither falling asleep nor waking ended the contact, so there is still just the first enter.
    EXPECT_EQ(Count("Box.CollisionEnter:Floor"), 1);
}

// A held tool is kinematic; the visitor's bones are kinematic while animated and dynamic while
// falling. Stamps, fists and the taser decide by touch, so both cases must report.
TEST_F(ContactTest, AHeldKinematicItemTouchingAKinematicOrDynamicBoneTellsBoth) {
    for (bool boneIsKinematic : {true, false}) {
        // The counts below expect exactly one entry, so each round starts from an empty journal.
        journal.clear();
        GameObject* bone = Make("Bone");
        bone->setLayer(5);
        bone->transform().setPosition({0, 1.4f, 0});
        Rigidbody* boneBody = bone->AddComponent<Rigidbody>();
        boneBody->setIsKinematic(boneIsKinematic);
        // Without this the dynamic bone would fall away before the stamp arrives.
        boneBody->setUseGravity(false);
        bone->AddComponent<CapsuleCollider>()->setRadius(0.1f);
        GameObject* stamp = Box("Stamp", {0, 1.4f, -1}, true);
        // Scales the 1 m box to 10 cm, so it reaches 0.05 from its centre.
        stamp->transform().setLocalScale({0.1f, 0.1f, 0.1f});
        Log(bone);
        ContactLog* stampLog = Log(stamp);
        Step(3);
        EXPECT_TRUE(journal.empty());
        // The stamp's front face comes to z = -0.07 while the bone's surface is at z = -0.1, an
        // overlap of 0.03.
        Body(stamp).MovePosition({0, 1.4f, -0.12f});
        Step(3);
        EXPECT_EQ(Count("Bone.CollisionEnter:Stamp"), 1) << boneIsKinematic;
        EXPECT_EQ(Count("Stamp.CollisionEnter:Bone"), 1) << boneIsKinematic;
        EXPECT_EQ(stampLog->otherBody, boneBody);
        EXPECT_LT(stampLog->first.normal.z, -0.5f) << "from the bone towards the stamp";
        // The front face is now at z = -0.75, well clear of the bone.
        stamp->transform().setPosition({0, 1.4f, -0.8f});
        Step(3);
        EXPECT_EQ(Count("Stamp.CollisionExit:Bone"), 1) << boneIsKinematic;
        // Removed at once and not at the end of the frame, because the next round builds its pair
        // in the same place.
        DestroyImmediate(bone);
        DestroyImmediate(stamp);
    }
}

TEST_F(ContactTest, KinematicBodiesDoNotTouchStaticColliders) {
    GameObject* floor = Floor();
    // The underside is at y = -0.2, so the box reaches well into the floor and the silence is not
    // for lack of overlap.
    GameObject* held = Box("Held", {0, 0.3f, 0}, true);
    Log(floor);
    Log(held);
    Step(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContactTest, TriggersReportEnterAndExitAndLetBodiesThrough) {
    GameObject* zone = Make("Zone");
    zone->transform().setPosition({0, 2, 0});
    // The zone covers y from 1.5 to 2.5, and the ball starts above it with nothing underneath to
    // stop it.
    zone->AddComponent<BoxCollider>()->setIsTrigger(true);
    GameObject* ball = Make("Ball");
    ball->transform().setPosition({0, 4, 0});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->setRadius(0.2f);
    Log(zone);
    Log(ball);
    Simulate(1.5f);
    // The full comparison also rules out collision entries: a trigger reports only trigger calls,
    // the zone's before the ball's.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Zone.TriggerEnter:Ball", "Ball.TriggerEnter:Zone",
                                        "Zone.TriggerExit:Ball", "Ball.TriggerExit:Zone"}));
    EXPECT_LT(ball->transform().position().y, 0.0f) << "fell through";
}

TEST_F(ContactTest, TriggersFeelKinematicBodiesButNotStaticColliders) {
    GameObject* zone = Make("Zone");
    zone->AddComponent<BoxCollider>()->setIsTrigger(true);
    // Zone and wall are both left at the origin and overlap completely.
    GameObject* wall = Make("Wall");
    wall->AddComponent<BoxCollider>();
    Log(zone);
    Step(3);
    EXPECT_TRUE(journal.empty());
    Box("Hand", {0, 0, 0.5f}, true);
    Step(3);
    // The hand overlaps the wall too, but only the zone carries a log, so a single entry is
    // expected.
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone.TriggerEnter:Hand"}));
}

TEST_F(ContactTest, DisablingAColliderEndsItsContacts) {
    Floor();
    GameObject* box = Box("Box", {0, 0.5f, 0});
    Log(box);
    Simulate(0.5f);
    ASSERT_EQ(Count("Box.CollisionEnter:Floor"), 1);
    box->GetComponent<BoxCollider>()->setEnabled(false);
    Step(3);
    // The box has not moved, so the exit comes from the collider's leaving and not from distance.
    EXPECT_EQ(Count("Box.CollisionExit:Floor"), 1);
}

TEST_F(ContactTest, IgnoredPairsPassThroughEachOther) {
    GameObject* floor = Floor();
    GameObject* box = Box("Box", {0, 1, 0});
    Physics::IgnoreCollision(*floor->GetComponent<BoxCollider>(),
                             *box->GetComponent<BoxCollider>());
    Simulate(1.0f);
    // On a solid floor the centre would stop at 0.5; below zero it has gone through.
    EXPECT_LT(box->transform().position().y, 0.0f);
}

TEST_F(ContactTest, LayersThatIgnoreEachOtherPassThrough) {
    GameObject* floor = Floor();
    floor->setLayer(8);
    GameObject* box = Box("Box", {0, 1, 0});
    box->setLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    Simulate(1.0f);
    float fell = box->transform().position().y;
    // The rule is set through a static call and not on an object of this test, so it is lifted
    // before the checks.
    Physics::IgnoreLayerCollision(8, 9, false);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 10) == false);
    EXPECT_LT(fell, 0.0f);
}

// Bullet keeps the contacts of a fixed number of pairs in pools (PhysicsWorld::kPooledPairs,
// 512); the pairs beyond them must touch all the same.
TEST_F(ContactTest, MorePairsThanThePoolsHoldAllTouch) {
    constexpr int kBoxes = 36;
    constexpr int kPairs = kBoxes * (kBoxes - 1) / 2;  // 630
    for (int i = 0; i < kBoxes; ++i) {
        // Every box overlaps every other: all within half a box of each other.
        float offset = 0.4f * static_cast<float>(i) / kBoxes;
        Log(Box("Box" + std::to_string(i), {offset, 5.0f + offset, -offset}));
    }
    // A single step is enough to report the enters, and it leaves the solver no time to push the
    // boxes apart first.
    Simulate(0.02f);  // one fixed step
    int enters = static_cast<int>(std::count_if(journal.begin(), journal.end(), [](auto& entry) {
        return entry.find(".CollisionEnter:") != std::string::npos;
    }));
    // 630 pairs with two sides each make 1260 enters.
    EXPECT_EQ(enters, 2 * kPairs) << "an enter for each side of each pair";
}

// Destroying the other side from inside a callback must not reach it again.
class Destroyer : public Behaviour {
public:
    void OnCollisionEnter(const Collision& collision) override {
        ++calls;
        // The box dies while its own enter for this same contact is still due, since the floor's
        // side is called first.
        DestroyImmediate(collision.gameObject);
    }
    int calls = 0;
};

TEST_F(ContactTest, ACallbackMayDestroyTheOtherObjectAtOnce) {
    GameObject* floor = Floor();
    Destroyer* destroyer = floor->AddComponent<Destroyer>();
    GameObject* box = Box("Box", {0, 0.6f, 0});
    Log(box);
    Simulate(0.5f);
    EXPECT_EQ(destroyer->calls, 1);
    EXPECT_TRUE(journal.empty()) << "the destroyed side gets no call";
    // The floor has no body, so the box's was the only one, and it must leave the physics system
    // along with its object.
    EXPECT_EQ(world().System<PhysicsSystem>().bodyCount(), 0);
}

}  // namespace
}  // namespace engine::testing
