#pragma once

#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// The game's random numbers: one seedable generator (PCG32), the same sequence on every
// machine for the same seed.
class Random {
public:
    static void InitState(uint64_t seed);
    // Both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // `maxExclusive` excluded; an empty range gives `minInclusive`.
    static int Range(int minInclusive, int maxExclusive);
    // In [0, 1], both ends included.
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();

    static uint32_t NextUInt();
};

}  // namespace engine
