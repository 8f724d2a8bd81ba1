#pragma once

// Conversions between the engine's math types and Bullet's. Internal to engine/physics.

#include <LinearMath/btTransform.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine::physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(rotation.normalized()), ToBt(position));
}
// A frame whose columns are the given axes (each unit length, orthogonal).
inline btMatrix3x3 BasisFromColumns(Vector3 x, Vector3 y, Vector3 z) {
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

}  // namespace engine::physics_detail
