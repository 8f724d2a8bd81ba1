/*
 * Steers a physics body towards a ground point and turns it about the vertical axis. MoveTowards,
 * SetFacingDirection and Stop only record what is wanted; FixedUpdate carries it out, walking
 * first and turning second, because the walk sets the facing that the turn then uses.
 */
#include "engine/anim/RigidbodyMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void RigidbodyMover::MoveTowards(Vector3 worldPosition) {
    target_ = worldPosition;
    moving_ = true;
    braking_ = false;
    Vector3 toTarget = Flat(target_ - transform().position());
    worldDirection_ = toTarget.normalized();
}

void RigidbodyMover::SetFacingDirection(Vector3 direction) {
    Vector3 flat = Flat(direction);
    // A direction with almost no horizontal part has no heading, so the earlier facing stays.
    if (flat.sqrMagnitude() < 1e-8f) return;
    facing_ = flat.normalized();
    hasFacing_ = true;
}

void RigidbodyMover::Stop() {
    // Braking is asked for only when a walk was under way, so repeated calls do not keep
    // cancelling velocity the body gets from elsewhere.
    if (moving_) braking_ = true;
    moving_ = false;
    worldDirection_ = Vector3::zero();
}

Vector3 RigidbodyMover::localMoveDirection() const {
    return transform().InverseTransformDirection(worldDirection_);
}

Rigidbody* RigidbodyMover::body() const {
    return GetComponent<Rigidbody>();
}

void RigidbodyMover::Walk(Rigidbody& rigidbody, float dt) {
    if (!moving_ && !braking_) return;
    Vector3 toTarget = Flat(target_ - rigidbody.position());
    float distance = toTarget.magnitude();
    if (distance <= arriveDistance) {
        // Stop also sets braking_, so a dynamic body loses its horizontal velocity in this same
        // step.
        Stop();
    } else {
        worldDirection_ = toTarget / distance;
        facing_ = worldDirection_;
        hasFacing_ = true;
    }
    // Never overshoot the point within one step.
    float speed = moving_ ? std::min(walkSpeed, distance / dt) : 0.0f;
    // At 5 m/s with a step of 0.02 s and 0.06 m to go, the speed drops to 3 m/s, which ends
    // exactly on the point.
    Vector3 step = worldDirection_ * speed;
    if (rigidbody.isKinematic()) {
        if (speed > 0.0f) rigidbody.MovePosition(rigidbody.position() + step * dt);
        return;
    }
    if (moving_ || braking_) {
        rigidbody.setVelocity({step.x, rigidbody.velocity().y, step.z});
        braking_ = false;
    }
}

void RigidbodyMover::Turn(Rigidbody& rigidbody, float dt) {
    if (!hasFacing_ || HasAny(rigidbody.constraints(), RigidbodyConstraints::FreezeRotationY))
        return;
    Quaternion current = rigidbody.rotation();
    Quaternion wanted = Quaternion::LookRotation(facing_);
    // Only the heading of the present rotation is kept, so turning also removes any tilt.
    Quaternion upright = Quaternion::LookRotation(Flat(current * Vector3::forward()));
    if (Quaternion::Angle(upright, wanted) < 0.01f) {
        // Once reached, the facing is forgotten and the body may be turned by others.
        hasFacing_ = false;
        return;
    }
    // 360 degrees/s at a step of 0.02 s turns at most 7.2 degrees per step.
    rigidbody.MoveRotation(Quaternion::RotateTowards(upright, wanted, turnSpeed * dt));
    rigidbody.setAngularVelocity(Vector3::zero());
}

void RigidbodyMover::FixedUpdate() {
    Rigidbody* rigidbody = body();
    if (rigidbody == nullptr) return;
    float dt = Time::fixedDeltaTime();
    Walk(*rigidbody, dt);
    Turn(*rigidbody, dt);
}

}  // namespace engine
