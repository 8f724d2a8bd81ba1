/*
 * Defines the three-float value type for points, directions and scales, with its arithmetic inline
 * and constexpr where no square root or trigonometry is needed. Operations return new values,
 * apart from Normalize and the compound assignments, which overwrite the object through those same
 * operations. Conversions to and from glm are spelled out by the caller.
 */
#pragma once

#include <glm/vec3.hpp>

namespace engine {

// A point or direction in the engine's left-handed space: +X right, +Y up, +Z forward.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit constexpr Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr glm::vec3 glm() const { return {x, y, z}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float magnitude() const;
    // Lets lengths be compared without a square root; check it against a squared limit, such as 25
    // for a length of 5.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }
    // An index other than 0 or 1 gives z; there is no range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // With this component order, right cross up gives forward: (1, 0, 0) and (0, 1, 0) yield (0,
    // 0, 1). Swapping the arguments flips the sign.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    // Unsigned angle in degrees between two directions.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees from `from` to `to` about `axis`, positive clockwise seen along the axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Holds t to 0..1, so the result stays between a and b; LerpUnclamped goes past them, as from
    // 0 to 10 with t = 1.5 giving 15.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Works per axis, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
    // 0).
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use Approximately for computed values.
    constexpr bool operator==(const Vector3&) const = default;
    static bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
        // Measures the distance between the two points, not each axis: 0.00008 off on both x and y
        // is about 0.00011 and fails the default tolerance.
        return (a - b).sqrMagnitude() <= tolerance * tolerance;
    }
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace engine
