#pragma once

// Bullet shapes for the engine's collider descriptions. Internal to engine/physics.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>

#include "engine/physics/ColliderShape.h"

namespace engine::physics_detail {

// Settings every dynamic body gets, so that rolling shapes come to rest and fall asleep.
constexpr float kRollingFriction = 0.01f;
constexpr float kSpinningFriction = 0.01f;

// The shape at the collider's center, sized by the object's world scale (absolute values).
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& description, Vector3 scale);
Vector3 ScaledCenter(const ColliderShape& description, Vector3 scale);
Vector3 AbsoluteScale(Vector3 scale);

// Bullet's damping factor for a per-second drag.
float DampingFromDrag(float drag);

}  // namespace engine::physics_detail
