#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// A column-major affine transform, as used by transforms, cameras and the renderer.
struct Matrix4x4 {
    glm::mat4 m{1.0f};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    Matrix4x4 inverse() const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
    Matrix4x4 operator*(const Matrix4x4& o) const { return {m * o.m}; }
};

}  // namespace engine
