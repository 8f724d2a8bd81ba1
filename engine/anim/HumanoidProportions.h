#pragma once

#include "engine/anim/HumanBone.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Joint.h"

namespace engine {

// How a bone's body is joined to its parent's: the Joint settings in the bone's own space.
struct HumanJointSpec {
    JointType type = JointType::Cone;
    Vector3 axis;
    Vector3 secondaryAxis;
    float lowLimit = 0, highLimit = 0;                       // hinge, degrees
    float swing1Limit = 0, swing2Limit = 0, twistLimit = 0;  // cone, degrees
};

// Standard human proportions scaled to a height: where each bone sits in the bind pose (standing,
// arms hanging, every bone's rotation the identity), and the body, mass and joint of each bone.
// The root is at the feet, facing +z.
struct HumanoidProportions {
    float height = 1.75f;
    float mass = 70.0f;

    // The bone's position in its parent's space (the hips' in the root's).
    Vector3 LocalPosition(HumanBone bone) const;
    // The collider of a bone with a body, in the bone's space.
    ColliderShape Shape(HumanBone bone) const;
    float Mass(HumanBone bone) const;
    // The joint to the parent bone; bones without a parent bone get none.
    HumanJointSpec Joint(HumanBone bone) const;
};

}  // namespace engine
