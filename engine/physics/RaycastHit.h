#pragma once

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The nearest hit of a ray cast. The pointers are valid for the current call chain only; keep a
// Ref to hold on to what was hit.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    Transform* transform = nullptr;  // the collider's transform
};

}  // namespace engine
