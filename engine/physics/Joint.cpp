/*
 * Adds a joint to the physics world on enable and takes it out on disable or destruction. The rest
 * pose is worked out here from the two transforms.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

// The rest pose is copied too, so a clone keeps the original's reference for its limits; record_
// is not, and starts null.
Joint::Joint(const Joint& other)
    : Component(other),
      type(other.type),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      secondaryAxis(other.secondaryAxis),
      lowLimit(other.lowLimit),
      highLimit(other.highLimit),
      swing1Limit(other.swing1Limit),
      swing2Limit(other.swing2Limit),
      twistLimit(other.twistLimit),
      enableCollision(other.enableCollision),
      hasRestPose_(other.hasRestPose_),
      restPosition_(other.restPosition_),
      restRotation_(other.restRotation_) {}

Joint::~Joint() {
    if (record_ != nullptr) {
        if (auto* world = physics_detail::FindPhysicsWorld()) world->RemoveJoint(*this);
    }
}

void Joint::CaptureRestPose() {
    if (!connectedBody) return;
    const Transform& own = transform();
    const Transform& other = connectedBody->transform();
    Quaternion inverse = Quaternion::Inverse(other.rotation());
    // Positions and rotations are used but not scale: unrotated bodies at x = 3 (own) and x = 1
    // give (2, 0, 0).
    restPosition_ = inverse * (own.position() - other.position());
    restRotation_ = inverse * own.rotation();
    hasRestPose_ = true;
}

bool Joint::isConnected() const {
    // A record without a constraint doesn't count as connected.
    return record_ != nullptr && record_->constraint != nullptr;
}

void Joint::OnEnable() {
    physics_detail::CurrentPhysicsWorld().AddJoint(*this);
}

void Joint::OnDisable() {
    if (auto* world = physics_detail::FindPhysicsWorld()) world->RemoveJoint(*this);
}

}  // namespace engine
