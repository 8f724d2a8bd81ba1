/*
 * Implements the vector operations that need a square root, an angle or a limit. Inputs too short
 * to have a direction are caught by small thresholds and get a zero, an unchanged or a
 * straight-line result instead of a division by nearly zero.
 */
#include "engine/core/Vector3.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"

namespace engine {

float Vector3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio slightly past 1, where acos would give NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Turns the direction and blends the length separately: halfway from (2, 0, 0) to (0, 4, 0) lies
// at 45 degrees with length 3.
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float lengthA = a.magnitude(), lengthB = b.magnitude();
    if (lengthA < 1e-6f || lengthB < 1e-6f) return Lerp(a, b, t);
    Vector3 dirA = a / lengthA, dirB = b / lengthB;
    float angle = Angle(dirA, dirB);
    Vector3 axis = Cross(dirA, dirB);
    if (axis.sqrMagnitude() < 1e-12f) {
        if (Dot(dirA, dirB) > 0.0f) return Lerp(a, b, t);
        // Opposite directions: turn about any axis perpendicular to a.
        axis = Cross(dirA, std::fabs(dirA.x) < 0.9f ? right() : up());
    }
    Vector3 dir = Quaternion::AngleAxis(angle * t, axis.normalized()) * dirA;
    return dir * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float distance = delta.magnitude();
    // Returning the target itself ends the move exactly, with no overshoot.
    if (distance <= maxDistanceDelta || distance < 1e-7f) return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float lengthCurrent = current.magnitude(), lengthTarget = target.magnitude();
    float length = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    if (lengthCurrent < 1e-6f || lengthTarget < 1e-6f)
        return MoveTowards(current, target, maxMagnitudeDelta);
    // Angle returns degrees while the limit is in radians.
    float angle = Angle(current, target) * Mathf::Deg2Rad;
    if (angle < 1e-6f) return target.normalized() * length;
    float step = std::min(angle, maxRadiansDelta);
    // With 1 radian to go and a limit of 0.25, Slerp gets t = 0.25.
    return Slerp(current.normalized(), target.normalized(), step / angle).normalized() * length;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = onNormal.sqrMagnitude();
    if (sqr < 1e-15f) return zero();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) gives 6
    // / 4 = 1.5, so (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // Mirrors for a unit normal; the normal's length is not divided out as it is in Project.
    return direction - normal * (2.0f * Dot(direction, normal));
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    return sqr > maxLength * maxLength ? v / std::sqrt(sqr) * maxLength : v;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

}  // namespace engine
