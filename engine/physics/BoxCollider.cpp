/*
 * Stores a box's center and size, passes each change on through ShapeChanged, and packs both into
 * a ColliderShape on request.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::setCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::setSize(Vector3 value) {
    size_ = value;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape result;
    result.kind = ColliderShape::Kind::Box;
    result.center = center_;
    result.size = size_;
    return result;
}

}  // namespace engine
