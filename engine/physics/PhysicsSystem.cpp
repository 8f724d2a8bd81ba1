/*
 * Forwards the fixed step, gravity and the counts of bodies, colliders and joints to the
 * PhysicsWorld it owns. The header merely forward-declares that type, so the constructor and
 * destructor are defined here, where unique_ptr sees it whole.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<physics_detail::PhysicsWorld>()) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(float dt) {
    world_->Step(dt);
}

Vector3 PhysicsSystem::gravity() const {
    return world_->gravity();
}

void PhysicsSystem::setGravity(Vector3 value) {
    world_->setGravity(value);
}

int PhysicsSystem::bodyCount() const {
    return world_->bodyCount();
}

int PhysicsSystem::awakeBodyCount() const {
    return world_->awakeBodyCount();
}

int PhysicsSystem::colliderCount() const {
    return world_->colliderCount();
}

int PhysicsSystem::jointCount() const {
    return world_->jointCount();
}

}  // namespace engine
