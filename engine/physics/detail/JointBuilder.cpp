/*
 * Builds Bullet hinge and cone-twist constraints from joint settings. JointSettings::Of takes the
 * values from a Joint; BuildConstraint makes one joint frame from the anchor and axes and
 * expresses it in the centre-of-mass frame of both bodies, so that the two coincide in the rest
 * pose. Limits come in degrees and are passed to Bullet in radians.
 */
#include "engine/physics/detail/JointBuilder.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "engine/core/Transform.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::physics_detail {

namespace {

constexpr float kRadians = 3.14159265358979f / 180.0f;

// A hinge turns about its frame's z axis, a cone twists about its frame's x axis.
btTransform FrameInChild(const JointSettings& settings) {
    Vector3 axis = settings.axis.normalized();
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::right();
    // Removes the part along the axis: axis (1, 0, 0) and secondary (1, 1, 0) leave (0, 1, 0). If
    // the two are parallel nothing is left, and a cross product with forward, or with up for an
    // axis along forward, takes its place.
    Vector3 second = settings.secondaryAxis - axis * Vector3::Dot(settings.secondaryAxis, axis);
    if (second.sqrMagnitude() < 1e-6f) second = Vector3::Cross(axis, Vector3::forward());
    if (second.sqrMagnitude() < 1e-6f) second = Vector3::Cross(axis, Vector3::up());
    second = second.normalized();
    Vector3 third = Vector3::Cross(axis, second);
    // Both column orders are cyclic, so the basis stays a right-handed rotation.
    btMatrix3x3 basis = settings.type == JointType::Hinge ? BasisFromColumns(second, third, axis)
                                                          : BasisFromColumns(axis, second, third);
    return btTransform(basis, ToBt(settings.anchor));
}

}  // namespace

JointSettings JointSettings::Of(const Joint& joint) {
    JointSettings settings;
    settings.type = joint.type;
    // Scaled here because Bullet's body transforms carry no scale.
    settings.anchor = Vector3::Scale(joint.anchor, joint.transform().lossyScale());
    settings.axis = joint.axis;
    settings.secondaryAxis = joint.secondaryAxis;
    settings.lowLimit = joint.lowLimit;
    settings.highLimit = joint.highLimit;
    settings.swing1Limit = joint.swing1Limit;
    settings.swing2Limit = joint.swing2Limit;
    settings.twistLimit = joint.twistLimit;
    return settings;
}

std::unique_ptr<btTypedConstraint> BuildConstraint(const JointSettings& settings,
                                                   btRigidBody& parent, btRigidBody& child,
                                                   const btTransform& parentCom,
                                                   const btTransform& childCom,
                                                   const btTransform& rest) {
    btTransform inChild = FrameInChild(settings);
    // Read from right to left: joint to child, child to parent, parent to its centre of mass.
    // Without rotation, heights of 0.5 for the anchor, 2 for rest and 1 for parentCom give 1.5.
    btTransform frameParent = parentCom.inverse() * rest * inChild;
    btTransform frameChild = childCom.inverse() * inChild;
    if (settings.type == JointType::Hinge) {
        auto hinge =
            std::make_unique<btHingeConstraint>(parent, child, frameParent, frameChild, true);
        hinge->setLimit(settings.lowLimit * kRadians, settings.highLimit * kRadians);
        return hinge;
    }
    auto cone = std::make_unique<btConeTwistConstraint>(parent, child, frameParent, frameChild);
    cone->setLimit(settings.swing1Limit * kRadians, settings.swing2Limit * kRadians,
                   settings.twistLimit * kRadians);
    return cone;
}

}  // namespace engine::physics_detail
