#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderRecord;
class PhysicsWorld;
}  // namespace physics_detail

// A shape that takes part in contacts and ray casts. It belongs to the nearest Rigidbody among
// its object and ancestors; without one it is static. A trigger reports overlaps and is passed
// through. It joins the physics world while enabled and active.
class Collider : public Component {
public:
    Collider() = default;
    // A copy carries the settings; it joins the physics world when it is enabled.
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool value);
    // Combined with the other side's by product.
    float friction() const { return friction_; }
    void setFriction(float value);
    float bounciness() const { return bounciness_; }
    void setBounciness(float value);

    Rigidbody* attachedRigidbody() const;
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when their geometry changed.
    void ShapeChanged();

private:
    friend class physics_detail::PhysicsWorld;
    physics_detail::ColliderRecord* record_ = nullptr;
    uint64_t serial_ = 0;  // identity in the contact pairs, kept across re-enables
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
};

}  // namespace engine
