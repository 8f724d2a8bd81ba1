#pragma once

#include <memory>

#include "engine/core/FrameSystem.h"
#include "engine/core/Vector3.h"

namespace engine {

namespace physics_detail {
class PhysicsWorld;
}

// The physics world of one World: one Bullet step per fixed step, transforms synced both ways,
// then the contact and trigger callbacks. Made on first use by World::System<PhysicsSystem>().
class PhysicsSystem final : public FrameSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void FixedStep(float dt) override;

    Vector3 gravity() const;
    void setGravity(Vector3 value);

    int bodyCount() const;
    int awakeBodyCount() const;
    int colliderCount() const;
    int jointCount() const;

    physics_detail::PhysicsWorld& internals() { return *world_; }

private:
    std::unique_ptr<physics_detail::PhysicsWorld> world_;
};

}  // namespace engine
