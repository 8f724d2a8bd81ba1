/*
 * Keeps a body's settings and passes them on to Bullet while the body has a record in the physics
 * world. Without a record, setters just store values, and velocity and pose are read from the
 * fields or the transform. With one, velocity and pose come from the Bullet body, and settings are
 * pushed through the PhysicsWorld. Enabling and disabling add and remove the body. Forces and
 * torques do nothing on a kinematic body or before there is a record.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

// Multiplies component by component, so a factor of 0 removes that axis: (3, -2, 1) with the
// factor (1, 0, 1) gives (3, 0, 1).
btVector3 Masked(Vector3 value, const btVector3& factor) {
    return ToBt(value) * factor;
}

}  // namespace

// record_ is not copied and starts out null, so the copy belongs to no world yet. The velocities
// go through the getters because the fields of a simulated body are not kept up to date.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      assemblyId_(other.assemblyId_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (record_ != nullptr) {
        // The lookup may return null, in which case there is nothing to leave.
        if (auto* world = physics_detail::FindPhysicsWorld()) world->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    physics_detail::CurrentPhysicsWorld().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* world = physics_detail::FindPhysicsWorld()) world->RemoveBody(*this);
}

// [SECTION] settings

void Rigidbody::setMass(float value) {
    mass_ = value;
    // A kinematic body just stores the mass; its record is left alone.
    if (record_ != nullptr && !isKinematic_) {
        physics_detail::CurrentPhysicsWorld().ApplyMotion(*record_);
        physics_detail::CurrentPhysicsWorld().ApplyBodySettings(*record_);
    }
}

void Rigidbody::setDrag(float value) {
    drag_ = value;
    if (record_ != nullptr) physics_detail::CurrentPhysicsWorld().ApplyBodySettings(*record_);
}

void Rigidbody::setAngularDrag(float value) {
    angularDrag_ = value;
    if (record_ != nullptr) physics_detail::CurrentPhysicsWorld().ApplyBodySettings(*record_);
}

void Rigidbody::setUseGravity(bool value) {
    useGravity_ = value;
    if (record_ == nullptr) return;
    physics_detail::CurrentPhysicsWorld().ApplyBodySettings(*record_);
    // Bullet does not integrate a sleeping body, so without this it would stay in place after
    // gravity is switched on.
    record_->rigid->activate(true);
}

void Rigidbody::setIsKinematic(bool value) {
    // An unchanged value returns early, so repeated calls do not make the body rejoin the world.
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (record_ != nullptr) physics_detail::CurrentPhysicsWorld().RejoinBody(*this);
}

void Rigidbody::setConstraints(RigidbodyConstraints value) {
    constraints_ = value;
    if (record_ == nullptr) return;
    physics_detail::CurrentPhysicsWorld().ApplyBodySettings(*record_);
    // Frozen axes stop at once, as they would in the solver.
    btRigidBody& rigid = *record_->rigid;
    rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
    rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
}

void Rigidbody::setAssemblyId(int value) {
    if (assemblyId_ == value) return;
    assemblyId_ = value;
    if (record_ != nullptr) physics_detail::CurrentPhysicsWorld().RejoinBody(*this);
}

// [SECTION] state

Vector3 Rigidbody::velocity() const {
    return record_ ? FromBt(record_->rigid->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vector3 value) {
    if (record_ == nullptr) {
        velocity_ = value;
        return;
    }
    // While simulated, a kinematic body ignores the value, and the field is not updated either.
    if (isKinematic_) return;
    btRigidBody& rigid = *record_->rigid;
    rigid.setLinearVelocity(Masked(value, rigid.getLinearFactor()));
    // Setting zero does not wake a sleeping body. The test looks at the unmasked value, so a
    // velocity along a frozen axis still wakes it.
    if (value.sqrMagnitude() > 0.0f) rigid.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ ? FromBt(record_->rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 value) {
    if (record_ == nullptr) {
        angularVelocity_ = value;
        return;
    }
    if (isKinematic_) return;
    btRigidBody& rigid = *record_->rigid;
    rigid.setAngularVelocity(Masked(value, rigid.getAngularFactor()));
    if (value.sqrMagnitude() > 0.0f) rigid.activate(true);
}

Vector3 Rigidbody::position() const {
    if (record_ == nullptr) return transform().position();
    // Bullet's transform is that of the centre of mass, so the inverse offset leads back to the
    // object's origin. Without rotation, a Bullet origin of (5, 1, 0) and an offset of (0, 1, 0)
    // give (5, 0, 0).
    return FromBt((record_->rigid->getWorldTransform() * record_->comOffset.inverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (record_ == nullptr) return transform().rotation();
    return FromBt(
        (record_->rigid->getWorldTransform() * record_->comOffset.inverse()).getRotation());
}

void Rigidbody::setPosition(Vector3 value) {
    transform().setPosition(value);
    if (record_ == nullptr) return;
    // Drops a target left by an earlier MovePosition, which would otherwise move the body away
    // again in the next step.
    record_->hasPendingPosition = false;
    physics_detail::CurrentPhysicsWorld().Teleport(*record_);
}

void Rigidbody::setRotation(Quaternion value) {
    transform().setRotation(value);
    if (record_ == nullptr) return;
    record_->hasPendingRotation = false;
    physics_detail::CurrentPhysicsWorld().Teleport(*record_);
}

// [SECTION] forces and moves

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (record_ == nullptr || isKinematic_) return;
    btRigidBody& rigid = *record_->rigid;
    btVector3 value = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass again: mass 2 and acceleration 3 give a force
            // of 6 and so an acceleration of 3. The lower bound keeps the force from vanishing
            // when the mass is zero.
            rigid.applyCentralForce(value * std::max(mass_, 1e-4f));
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            // Adds to the velocity directly, so the mass plays no part; the factor keeps frozen
            // axes still.
            rigid.setLinearVelocity(rigid.getLinearVelocity() + value * rigid.getLinearFactor());
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (record_ == nullptr || isKinematic_) return;
    btRigidBody& rigid = *record_->rigid;
    btVector3 value = ToBt(torque);
    // Accelerations in rad/s² become torques through the body's inertia.
    btVector3 throughInertia = rigid.getInvInertiaTensorWorld().inverse() * value;
    switch (mode) {
        case ForceMode::Force:
            rigid.applyTorque(value);
            break;
        case ForceMode::Acceleration:
            // Bullet applies the inverse inertia to this torque, which cancels the inertia and
            // leaves the requested angular acceleration.
            rigid.applyTorque(throughInertia);
            break;
        case ForceMode::Impulse:
            rigid.applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            rigid.setAngularVelocity(rigid.getAngularVelocity() + value * rigid.getAngularFactor());
            break;
    }
    rigid.activate(true);
}

void Rigidbody::MovePosition(Vector3 value) {
    if (record_ == nullptr) {
        transform().setPosition(value);
        return;
    }
    // Only the target is stored, so a second call before the next step replaces the first.
    record_->hasPendingPosition = true;
    record_->pendingPosition = value;
}

void Rigidbody::MoveRotation(Quaternion value) {
    if (record_ == nullptr) {
        transform().setRotation(value);
        return;
    }
    record_->hasPendingRotation = true;
    // Normalized because Bullet expects a unit quaternion for a rotation.
    record_->pendingRotation = ToBt(value.normalized());
}

bool Rigidbody::IsSleeping() const {
    return record_ != nullptr && !isKinematic_ &&
           record_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (record_ != nullptr && !isKinematic_) record_->rigid->activate(true);
}

void Rigidbody::Sleep() {
    if (record_ == nullptr || isKinematic_) return;
    btRigidBody& rigid = *record_->rigid;
    // The velocities are cleared first, so the body does not resume its old motion when something
    // wakes it.
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
