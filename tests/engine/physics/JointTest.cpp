/*
 * These tests hang a limb from a kinematic box by one joint, push it with a sudden spin and check
 * how far it swings. Hang() builds the pair and must run before End() or any use of limb. Gravity
 * is switched off, so the spin and the joint's limits alone decide where the limb ends up.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// A limb hanging from a fixed body, as a ragdoll's knee or shoulder.
class JointTest : public PhysicsTest {
public:
    Joint* Hang(JointType type) {
        Physics::setGravity(Vector3::zero());
        GameObject* upper = Box("Upper", {0, 2, 0}, true);
        limb = Make("Limb");
        limb->transform().setPosition({0, 1.5f, 0});
        limb->AddComponent<Rigidbody>();
        auto* capsule = limb->AddComponent<CapsuleCollider>();
        capsule->setRadius(0.05f);
        capsule->setHeight(0.5f);
        // Puts the capsule's top at the limb's origin, where the joint holds it, and its far end
        // 0.5 below, the point End() returns. The origin at y = 1.5 is also the underside of the
        // upper box.
        capsule->setCenter({0, -0.25f, 0});
        Joint* joint = limb->AddComponent<Joint>();
        // Kept disabled while the settings are written, so that enabling it connects the bodies
        // with all of them in place.
        joint->setEnabled(false);
        joint->type = type;
        joint->connectedBody = &Body(upper);
        joint->axis = type == JointType::Hinge ? Vector3::right() : Vector3::down();
        joint->secondaryAxis = type == JointType::Hinge ? Vector3::down() : Vector3::forward();
        joint->lowLimit = 0.0f;
        joint->highLimit = 90.0f;
        joint->swing1Limit = joint->swing2Limit = 30.0f;
        joint->setEnabled(true);
        return joint;
    }
    // Where the limb's far end is, +z forward.
    Vector3 End() { return limb->transform().TransformPoint({0, -0.5f, 0}); }
    GameObject* limb = nullptr;
};

TEST_F(JointTest, AHingeBendsOnlyTheWayItsLimitsAllow) {
    Joint* joint = Hang(JointType::Hinge);
    EXPECT_TRUE(joint->isConnected());
    // A negative turn about x sends the hanging end towards +z, the side that the low limit of
    // zero closes.
    Body(limb).AddTorque({-20, 0, 0}, ForceMode::VelocityChange);  // end forward
    Simulate(0.5f);
    EXPECT_LT(End().z, 0.05f) << "blocked at zero";
    Body(limb).AddTorque({40, 0, 0}, ForceMode::VelocityChange);  // end back
    Simulate(0.5f);
    // The end's z is -0.5 times the sine of the angle, so -0.35 means a bend of more than about 44
    // degrees.
    EXPECT_LT(End().z, -0.35f) << "bends back towards 90 degrees";
    EXPECT_GT(End().y, 1.4f) << "but not past it";
    EXPECT_NEAR(Vector3::Distance(limb->transform().position(), {0, 1.5f, 0}), 0.0f, 0.02f)
        << "the anchor holds";
}

TEST_F(JointTest, AConeHoldsItsLimbWithinTheSwingLimit) {
    Hang(JointType::Cone);
    Body(limb).AddTorque({0, 0, 30}, ForceMode::VelocityChange);
    Simulate(1.0f);
    Vector3 limbDown = (End() - limb->transform().position()).normalized();
    // The limit is 30 degrees; the other 6 allow for the give of the solver.
    EXPECT_LT(Vector3::Angle(limbDown, Vector3::down()), 36.0f);
    EXPECT_GT(Vector3::Angle(limbDown, Vector3::down()), 10.0f) << "it did swing";
}

TEST_F(JointTest, AJointWaitsForBothBodiesAndLetsGoWhenOneLeaves) {
    Joint* joint = Hang(JointType::Cone);
    joint->connectedBody->gameObject().SetActive(false);
    EXPECT_FALSE(joint->isConnected());
    EXPECT_EQ(world().System<PhysicsSystem>().jointCount(), 0);
    // The joint itself is not touched: the return of the other body is enough to connect it again,
    // without a step.
    joint->connectedBody->gameObject().SetActive(true);
    EXPECT_TRUE(joint->isConnected());
}

}  // namespace
}  // namespace engine::testing
