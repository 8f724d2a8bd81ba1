/*
 * Keeps a capsule's center, radius, height and axis, and reports each change through ShapeChanged
 * so that a registered collider is rebuilt.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::setCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::setRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // Out-of-range axes move to the nearest valid one: 5 becomes 2 (z), -1 becomes 0 (x).
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape result;
    result.kind = ColliderShape::Kind::Capsule;
    result.center = center_;
    result.radius = radius_;
    result.height = height_;
    result.direction = direction_;
    return result;
}

}  // namespace engine
