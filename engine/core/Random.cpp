/*
 * Draws numbers, points and rotations from one shared generator. Every draw advances it, so
 * adding, removing or reordering draws anywhere changes all results that follow until InitState is
 * called again. The shape functions use rejection and therefore consume a varying number of draws.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {

struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t increment = 0xda3e39cb94b95bdbULL;

    // The output is mixed from the state before the step; its top five bits choose how far the
    // result is rotated.
    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rotate = static_cast<uint32_t>(old >> 59u);
        // The mask keeps the left shift at 0 when rotate is 0, where a shift by 32 would be
        // undefined.
        return (xorshifted >> rotate) | (xorshifted << ((-rotate) & 31));
    }

    void Seed(uint64_t seed) {
        state = 0;
        // The increment must be odd for the generator to run through its full period.
        increment = (seed << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }
};

Pcg32 generator;

}  // namespace

void Random::InitState(uint64_t seed) {
    generator.Seed(seed);
}

uint32_t Random::NextUInt() {
    return generator.Next();
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps, so that 1.0 itself can come out.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's unbiased bounded integers.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(product);
    // The high half of the product is the result and the low half shows whether the draw is
    // biased. The costly remainder is computed only when bias is possible. For span 6 the
    // threshold is 4, so a low half under 4 is drawn again.
    if (low < span) {
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return minInclusive + static_cast<int>(product >> 32);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Points in the cube are redrawn until one lies in the sphere, which keeps the density
        // even; about 52% of tries succeed.
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // Points closer than 0.001 to the centre are skipped, as their direction is too imprecise
        // to normalize.
        if (v.sqrMagnitude() > 1e-6f) return v.normalized();
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace engine
