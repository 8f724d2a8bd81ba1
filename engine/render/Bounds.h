/*
 * Stores a box as centre and half size and derives its corners when asked. Growing goes through
 * the corners: Encapsulate takes the outer minimum and maximum and rebuilds the box with
 * FromMinMax.
 */
#pragma once

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace engine {

// An axis-aligned box given by its centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, not the half size: a size of 4 is stored as extents of 2.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }

    void Encapsulate(Vector3 point) {
        *this = FromMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    // Two opposite corners are enough because both boxes are axis-aligned.
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.min());
        Encapsulate(other.max());
    }
    // The amount is the growth of the full size, so each face moves by half of it.
    void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }
    // Points on the faces count as inside.
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    float SqrDistance(Vector3 p) const;
    // The world box that encloses this box after `matrix`.
    Bounds Transformed(const Matrix4x4& matrix) const;
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
