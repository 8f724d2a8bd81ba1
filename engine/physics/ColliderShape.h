#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// The geometry of a collider in its own object's space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::one();  // box
    float radius = 0.5f;            // sphere, capsule
    float height = 2.0f;            // capsule, end to end
    int direction = 1;              // capsule axis: 0 x, 1 y, 2 z
};

}  // namespace engine
