#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

namespace physics_detail {
struct BodyRecord;
class PhysicsWorld;
}  // namespace physics_detail

// A simulated body. Dynamic bodies move under gravity, forces and contacts and write their pose
// to their transform after every fixed step; kinematic bodies follow their transform (or
// MovePosition/MoveRotation) and push dynamic ones. The colliders of this object and of its
// children without a body of their own make up its shape.
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    // A copy carries settings and velocities; it joins the physics world when it is enabled.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float value);
    // Per-second damping of linear and angular velocity.
    float drag() const { return drag_; }
    void setDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints value);
    // Bodies that share a non-zero assembly id touch each other only while both are dynamic
    // (the bones of one ragdoll, which overlap while they are animated).
    int assemblyId() const { return assemblyId_; }
    void setAssemblyId(int value);

    Vector3 velocity() const;
    void setVelocity(Vector3 value);
    // Radians per second.
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 value);
    // The simulated pose; setting it teleports body and transform at once.
    Vector3 position() const;
    void setPosition(Vector3 value);
    Quaternion rotation() const;
    void setRotation(Quaternion value);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Moves to the pose during the next fixed step: a kinematic body sweeps there and pushes
    // what is in the way, a dynamic one is placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A body leaves the world with its object, never on its own.
    bool CanBeDisabled() const override { return false; }

private:
    friend class physics_detail::PhysicsWorld;
    physics_detail::BodyRecord* record_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    int assemblyId_ = 0;
    Vector3 velocity_;
    Vector3 angularVelocity_;
};

}  // namespace engine
