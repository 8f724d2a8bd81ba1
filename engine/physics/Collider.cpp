/*
 * Ties a collider to the physics world: enabling adds it, disabling or destruction removes it, and
 * a changed setting rebuilds it if it is registered. A non-null record_ is what counts as
 * registered here.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

// record_ and serial_ keep their defaults, so the copy doesn't share the original's registration.
Collider::Collider(const Collider& other)
    : Component(other),
      isTrigger_(other.isTrigger_),
      friction_(other.friction_),
      bounciness_(other.bounciness_) {}

Collider::~Collider() {
    if (record_ != nullptr) {
        if (auto* world = physics_detail::FindPhysicsWorld()) world->RemoveCollider(*this);
    }
}

void Collider::setIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::setFriction(float value) {
    friction_ = value;
    ShapeChanged();
}

void Collider::setBounciness(float value) {
    bounciness_ = value;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // A registered collider answers from its record; otherwise the hierarchy is searched.
    if (record_ != nullptr) return record_->body ? record_->body->rigidbody : nullptr;
    return GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    physics_detail::CurrentPhysicsWorld().AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* world = physics_detail::FindPhysicsWorld()) world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (record_ == nullptr) return;
    if (auto* world = physics_detail::FindPhysicsWorld()) world->RebuildCollider(*this);
}

}  // namespace engine
