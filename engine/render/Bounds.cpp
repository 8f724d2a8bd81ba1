/*
 * Measures distance to a box and re-encloses a box after a matrix.
 */
#include "engine/render/Bounds.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Zero for a point inside. Extents must not be negative, since std::clamp needs lo <= hi.
float Bounds::SqrDistance(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    Vector3 nearest{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y),
                    std::clamp(p.z, lo.z, hi.z)};
    return (nearest - p).sqrMagnitude();
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    Vector3 c = matrix.MultiplyPoint(center);
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        float sum = 0.0f;
        // Absolute values add up the farthest reach along each world axis: a unit half size turned
        // 45 degrees reaches about 1.41.
        for (int col = 0; col < 3; ++col)
            sum += std::fabs(matrix.m[col][row]) * extents[col];
        (row == 0 ? e.x : row == 1 ? e.y : e.z) = sum;
    }
    Bounds result;
    result.center = c;
    result.extents = e;
    return result;
}

}  // namespace engine
