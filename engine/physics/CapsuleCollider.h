#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; its height runs end to end, caps included.
class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(Vector3 value);
    float radius() const { return radius_; }
    void setRadius(float value);
    float height() const { return height_; }
    void setHeight(float value);
    // 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void setDirection(int axis);

    ColliderShape shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
