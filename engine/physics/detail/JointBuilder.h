#pragma once

// Bullet constraints for the engine's joints. Internal to engine/physics (and the benchmark
// that steps the same joints through Bullet alone).

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btTransform.h>

#include <memory>

#include "engine/physics/Joint.h"

class btRigidBody;

namespace engine::physics_detail {

struct JointSettings {
    JointType type = JointType::Cone;
    Vector3 anchor;  // in the child's object space, scaled
    Vector3 axis = Vector3::right();
    Vector3 secondaryAxis = Vector3::up();
    float lowLimit = 0, highLimit = 0;
    float swing1Limit = 0, swing2Limit = 0, twistLimit = 0;

    static JointSettings Of(const Joint& joint);
};

// `parentCom` and `childCom` are Bullet's frames in each body's object frame; `rest` is the
// child's object frame in the parent's at rest.
std::unique_ptr<btTypedConstraint> BuildConstraint(const JointSettings& settings,
                                                   btRigidBody& parent, btRigidBody& child,
                                                   const btTransform& parentCom,
                                                   const btTransform& childCom,
                                                   const btTransform& rest);

}  // namespace engine::physics_detail
