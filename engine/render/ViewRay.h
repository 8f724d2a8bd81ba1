#pragma once

#include "engine/core/Vector3.h"

namespace engine {

// A ray from a camera through a point of the screen; `direction` has length 1.
struct ViewRay {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
