/*
 * Turns a collider description and a world scale into a Bullet shape, and a drag into Bullet's
 * damping. BuildShape first drops the signs of the scale, then sizes the box, sphere or capsule,
 * and each size is held above a small minimum so that flat or zero input still gives a solid
 * shape. The shapes sit on their own origin. ScaledCenter gives the offset separately and keeps
 * the sign, so a mirrored object has its collider on the mirrored side.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

constexpr float kMinExtent = 0.001f;
constexpr float kDefaultMargin = 0.04f;

std::unique_ptr<btCollisionShape> Box(Vector3 halfExtents) {
    btVector3 half(std::max(halfExtents.x, kMinExtent), std::max(halfExtents.y, kMinExtent),
                   std::max(halfExtents.z, kMinExtent));
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    float smallest = std::min({half.x(), half.y(), half.z()});
    // A smallest half extent of 0.01 gives a margin of 0.0025; from 0.16 upward it stays 0.04.
    box->setMargin(std::min(kDefaultMargin, smallest * 0.25f));
    return box;
}

std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int direction) {
    radius = std::max(radius, kMinExtent);
    // Bullet wants the distance between the cap centres, not the full height: height 2 with radius
    // 0.5 gives 1. A height below the diameter gives 0, which is a sphere.
    float cylinder = std::max(height - 2.0f * radius, 0.0f);
    switch (direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace

Vector3 AbsoluteScale(Vector3 scale) {
    return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
}

Vector3 ScaledCenter(const ColliderShape& description, Vector3 scale) {
    return Vector3::Scale(description.center, scale);
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& description, Vector3 scale) {
    scale = AbsoluteScale(scale);
    switch (description.kind) {
        case ColliderShape::Kind::Box:
            return Box(Vector3::Scale(description.size, scale) * 0.5f);
        case ColliderShape::Kind::Sphere: {
            float largest = std::max({scale.x, scale.y, scale.z});
            return std::make_unique<btSphereShape>(
                std::max(description.radius * largest, kMinExtent));
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(description.direction, 0, 2);
            float along = scale[axis];
            // A round cross-section cannot follow two different scales, so the larger one wins.
            // For axis 1 these are z and x.
            float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            return Capsule(description.radius * across, description.height * along, axis);
        }
    }
    return nullptr;
}

float DampingFromDrag(float drag) {
    // Bullet multiplies velocity by (1 - damping)^dt, so this value yields exp(-drag * dt)
    // whatever the step. Drag 1 gives about 0.632; negative drag counts as 0.
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

}  // namespace engine::physics_detail
