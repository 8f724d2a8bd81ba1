#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Vector3.h"

namespace engine {

// A rotation. Euler angles are in degrees and apply about z, then x, then y (roll, pitch, yaw),
// so Euler(pitch, yaw, 0) tilts the view and then turns it.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    glm::quat glm() const { return glm::quat(w, x, y, z); }

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion Euler(float pitchX, float yawY, float rollZ);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation that maps +Z onto `forward` and keeps +Y as close to `up` as it can.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Angle in degrees of the smallest rotation from a to b.
    static float Angle(Quaternion a, Quaternion b);
    static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Degrees in [0, 360) that Euler() turns back into this rotation.
    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
};

}  // namespace engine
