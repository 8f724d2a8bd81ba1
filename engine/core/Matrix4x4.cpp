/*
 * Composes placement matrices and applies them to points, which translation moves (w = 1), and to
 * directions, which it doesn't (w = 0).
 */
#include "engine/core/Matrix4x4.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The last factor acts first: a point is scaled, then rotated, then moved.
    glm::mat4 result = glm::translate(glm::mat4(1.0f), position.glm());
    result *= glm::mat4_cast(rotation.glm());
    result = glm::scale(result, scale.glm());
    return {result};
}

Matrix4x4 Matrix4x4::inverse() const {
    return {glm::inverse(m)};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return Vector3(glm::vec3(m * glm::vec4(p.glm(), 1.0f)));
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return Vector3(glm::vec3(m * glm::vec4(v.glm(), 0.0f)));
}

}  // namespace engine
