/*
 * Builds, blends and takes apart rotations, leaving the core algebra to glm. Inputs too short to
 * give a direction yield the identity, and interpolated results are normalized again so that
 * rounding doesn't build up. RotateTowards combines Angle with SlerpUnclamped, and eulerAngles
 * reverses Euler through the rotation matrix.
 */
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// Maps -90 to 270. Values within 1e-4 of a full turn become 0, so rounding noise around zero
// doesn't show up as almost 360.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f - 1e-4f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() < 1e-12f) return identity();
    return Quaternion(glm::angleAxis(degrees * Mathf::Deg2Rad, n.glm()));
}

Quaternion Quaternion::Euler(float pitchX, float yawY, float rollZ) {
    return AngleAxis(yawY, Vector3::up()) * AngleAxis(pitchX, Vector3::right()) *
           AngleAxis(rollZ, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Looking straight along `up`: any right vector will do, keep it continuous.
        return FromToRotation(Vector3::forward(), f);
    }
    // The cross product is shorter than 1 unless `up` is a unit vector at right angles to f. Once
    // r is normalized, u comes out at unit length by itself.
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    // The columns are the images of +X, +Y and +Z. With f = +Z and up = +Y, r is +X and u is +Y,
    // which is the identity.
    glm::mat3 basis(r.glm(), u.glm(), f.glm());
    return Quaternion(glm::normalize(glm::quat_cast(basis)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() < 1e-12f || b.sqrMagnitude() < 1e-12f) return identity();
    return Quaternion(glm::rotation(a.glm(), b.glm()));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    return Quaternion(glm::inverse(q.glm()));
}

// A t outside 0 to 1 carries on along the same arc beyond a or b.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    return Quaternion(glm::normalize(glm::slerp(a.glm(), b.glm(), t)));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    glm::quat qa = a.glm(), qb = b.glm();
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (glm::dot(qa, qb) < 0.0f) qb = -qb;
    return Quaternion(glm::normalize(qa * (1.0f - t) + qb * t));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // From the relative rotation's vector and scalar parts: exact down to tiny angles, where an
    // arccos of the dot product would round everything under ~0.2 degrees to zero.
    Quaternion relative = Inverse(a.normalized()) * b.normalized();
    float vector =
        std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
    // The two parts are the sine and cosine of half the angle, hence the doubling: a quarter turn
    // has 0.707 in both, giving 45 and then 90. The absolute value treats q and -q alike and keeps
    // the result within 0 to 180.
    return 2.0f * std::atan2(vector, std::fabs(relative.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the minimum stops the turn at `to`.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // With R = Ry(yaw) Rx(pitch) Rz(roll): R[1][2] = -sin(pitch),
    // R[0][2] / R[2][2] give the yaw and R[1][0] / R[1][1] the roll.
    glm::mat3 m = glm::mat3_cast(normalized().glm());  // m[column][row]
    auto at = [&](int row, int column) { return m[column][row]; };
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sinPitch = Mathf::Clamp(-at(1, 2), -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::fabs(sinPitch) < 0.9999f) {
        yaw = std::atan2(at(0, 2), at(2, 2));
        roll = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same
        // axis and can't be told apart. Roll is set to 0 and yaw takes the whole turn.
        yaw = std::atan2(-at(2, 0), at(0, 0));
        roll = 0.0f;
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::normalized() const {
    glm::quat q = glm();
    float length = glm::length(q);
    return length < 1e-12f ? identity() : Quaternion(q / length);
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return Quaternion(glm() * o.glm());
}

Vector3 Quaternion::operator*(Vector3 v) const {
    return Vector3(glm() * v.glm());
}

}  // namespace engine
