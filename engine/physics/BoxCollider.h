/*
 * Describes a box by center and size, before scaling; either setter reports its change so that a
 * registered collider is rebuilt.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(Vector3 value);
    Vector3 size() const { return size_; }
    void setSize(Vector3 value);

    ColliderShape shape() const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
