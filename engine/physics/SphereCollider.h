/*
 * A collider shaped as a sphere, with a default radius of 0.5; its values change through setters
 * that also report the change.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(Vector3 value);
    float radius() const { return radius_; }
    void setRadius(float value);

    ColliderShape shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
