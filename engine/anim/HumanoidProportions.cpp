/*
 * Turns one height and one mass into the measurements of a humanoid: bone positions, collider
 * shapes, body masses and joint limits. Lengths are fractions of the height and masses fractions
 * of the total, so a body of another size keeps its proportions. Left and right bones share their
 * numbers, with only the sideways position mirrored. The small helpers fill in the shape and joint
 * structs that the per-bone switches return.
 */
#include "engine/anim/HumanoidProportions.h"

namespace engine {

namespace {

// Bones on the midline also return false, which does no harm because their positions do not use
// the side.
bool IsLeft(HumanBone bone) {
    switch (bone) {
        case HumanBone::LeftUpperArm:
        case HumanBone::LeftLowerArm:
        case HumanBone::LeftHand:
        case HumanBone::LeftUpperLeg:
        case HumanBone::LeftLowerLeg:
        case HumanBone::LeftFoot:
            return true;
        default:
            return false;
    }
}

ColliderShape Box(Vector3 center, Vector3 size) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

// A limb hanging down from the bone: a capsule along y.
ColliderShape Limb(float length, float radius) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    // Centred half a length below the bone, so the capsule starts at the joint and extends down
    // the limb.
    shape.center = {0, -length * 0.5f, 0};
    shape.height = length;
    shape.radius = radius;
    shape.direction = 1;
    return shape;
}

// The twist axis runs along the bone, up for the trunk and down for the limbs. The limits are in
// degrees.
HumanJointSpec Cone(Vector3 twistAxis, Vector3 swingAxis, float swing1, float swing2, float twist) {
    HumanJointSpec spec;
    spec.type = JointType::Cone;
    spec.axis = twistAxis;
    spec.secondaryAxis = swingAxis;
    spec.swing1Limit = swing1;
    spec.swing2Limit = swing2;
    spec.twistLimit = twist;
    return spec;
}

// Elbows and knees turn about the bone's x axis; a positive angle swings the lower part back.
HumanJointSpec Hinge(float low, float high) {
    HumanJointSpec spec;
    spec.type = JointType::Hinge;
    spec.axis = Vector3::right();
    // Points along the hanging limb, at right angles to the hinge axis.
    spec.secondaryAxis = Vector3::down();
    spec.lowLimit = low;
    spec.highLimit = high;
    return spec;
}

}  // namespace

Vector3 HumanoidProportions::LocalPosition(HumanBone bone) const {
    const float h = height;
    // The body faces +z with its left side at negative x. At a height of 1.75 the shoulders lie at
    // about -0.2 and +0.2.
    const float side = IsLeft(bone) ? -1.0f : 1.0f;
    switch (bone) {
        case HumanBone::Hips:
            // Measured from the feet, while the other bones are measured from their parent. Adding
            // up the trunk puts the head bone at 0.55 + 0.08 + 0.09 + 0.15 = 0.87 of the height.
            return {0, 0.55f * h, 0};
        case HumanBone::Spine:
            return {0, 0.08f * h, 0};
        case HumanBone::Chest:
            return {0, 0.09f * h, 0};
        case HumanBone::Head:
            return {0, 0.15f * h, 0};
        case HumanBone::LeftUpperArm:
        case HumanBone::RightUpperArm:
            return {side * 0.115f * h, 0.098f * h, 0};
        case HumanBone::LeftLowerArm:
        case HumanBone::RightLowerArm:
            return {0, -0.186f * h, 0};
        case HumanBone::LeftHand:
        case HumanBone::RightHand:
            return {0, -0.146f * h, 0};
        case HumanBone::LeftUpperLeg:
        case HumanBone::RightUpperLeg:
            return {side * 0.055f * h, -0.02f * h, 0};
        case HumanBone::LeftLowerLeg:
        case HumanBone::RightLowerLeg:
            return {0, -0.245f * h, 0};
        case HumanBone::LeftFoot:
        case HumanBone::RightFoot:
            // Down the leg, 0.55 - 0.02 - 0.245 - 0.246 leaves the foot bone at 0.039 of the
            // height, just above the ground.
            return {0, -0.246f * h, 0};
        case HumanBone::Count:
            break;
    }
    return {};
}

ColliderShape HumanoidProportions::Shape(HumanBone bone) const {
    const float h = height;
    switch (bone) {
        case HumanBone::Hips:
            return Box({0, 0, 0}, {0.17f * h, 0.09f * h, 0.11f * h});
        case HumanBone::Spine:
            // The bone sits at the lower face of its box, which ends 0.09 up, exactly where the
            // chest bone starts. The chest box reaches the head bone in the same way.
            return Box({0, 0.045f * h, 0}, {0.16f * h, 0.09f * h, 0.10f * h});
        case HumanBone::Chest:
            return Box({0, 0.075f * h, 0}, {0.19f * h, 0.15f * h, 0.11f * h});
        case HumanBone::Head: {
            ColliderShape head;
            head.kind = ColliderShape::Kind::Sphere;
            // The top of the sphere is at 0.87 + 0.066 + 0.062 = 0.998 of the height, so the head
            // ends almost exactly at the full height.
            head.center = {0, 0.066f * h, 0};
            head.radius = 0.062f * h;
            return head;
        }
        case HumanBone::LeftUpperArm:
        case HumanBone::RightUpperArm:
            // As long as the distance to the elbow in LocalPosition; change the two together. The
            // thigh and the knee are paired in the same way.
            return Limb(0.186f * h, 0.028f * h);
        case HumanBone::LeftLowerArm:
        case HumanBone::RightLowerArm:
            return Limb(0.2f * h, 0.024f * h);  // hand included
        case HumanBone::LeftUpperLeg:
        case HumanBone::RightUpperLeg:
            return Limb(0.245f * h, 0.04f * h);
        case HumanBone::LeftLowerLeg:
        case HumanBone::RightLowerLeg:
            return Limb(0.27f * h, 0.03f * h);  // foot included
        default:
            // Hands and feet have no body, so AddRagdoll does not ask for their shape.
            return {};
    }
}

// The shares add up to 1: 0.55 for trunk and head, 0.11 for both arms and 0.34 for both legs.
// Changing one means adjusting another, or the bones no longer weigh the given mass in total. At
// 70 kg a thigh weighs 7.7 kg.
float HumanoidProportions::Mass(HumanBone bone) const {
    float share = 0.0f;
    switch (bone) {
        case HumanBone::Hips:
            share = 0.17f;
            break;
        case HumanBone::Spine:
            share = 0.12f;
            break;
        case HumanBone::Chest:
            share = 0.19f;
            break;
        case HumanBone::Head:
            share = 0.07f;
            break;
        case HumanBone::LeftUpperArm:
        case HumanBone::RightUpperArm:
            share = 0.03f;
            break;
        case HumanBone::LeftLowerArm:
        case HumanBone::RightLowerArm:
            share = 0.025f;
            break;
        case HumanBone::LeftUpperLeg:
        case HumanBone::RightUpperLeg:
            share = 0.11f;
            break;
        case HumanBone::LeftLowerLeg:
        case HumanBone::RightLowerLeg:
            share = 0.06f;
            break;
        default:
            break;
    }
    return share * mass;
}

HumanJointSpec HumanoidProportions::Joint(HumanBone bone) const {
    const Vector3 up = Vector3::up(), down = Vector3::down();
    switch (bone) {
        case HumanBone::Spine:
        case HumanBone::Chest:
            return Cone(up, Vector3::right(), 20, 25, 20);
        case HumanBone::Head:
            return Cone(up, Vector3::right(), 30, 40, 50);
        case HumanBone::LeftUpperArm:
        case HumanBone::RightUpperArm:
            return Cone(down, Vector3::forward(), 85, 85, 45);
        case HumanBone::LeftLowerArm:
        case HumanBone::RightLowerArm:
            // An elbow bends only forward, which is the negative direction, and stops when
            // straight. The knee below has the opposite range, so it bends only backward. The
            // controller's poses use the same signs.
            return Hinge(-140, 0);
        case HumanBone::LeftUpperLeg:
        case HumanBone::RightUpperLeg:
            return Cone(down, Vector3::forward(), 70, 30, 20);
        case HumanBone::LeftLowerLeg:
        case HumanBone::RightLowerLeg:
            return Hinge(0, 140);
        default:
            // Reached for the hips, which have no parent bone, and for hands and feet, which have
            // no body. AddRagdoll makes no joint for them.
            return {};
    }
}

}  // namespace engine
