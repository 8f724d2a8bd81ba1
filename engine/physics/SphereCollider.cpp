/*
 * Stores the sphere's centre and radius, calls ShapeChanged after each new value is in place, and
 * describes the sphere as a ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::setCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::setRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape result;
    result.kind = ColliderShape::Kind::Sphere;
    result.center = center_;
    result.radius = radius_;
    return result;
}

}  // namespace engine
