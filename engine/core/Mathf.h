/*
 * Stateless scalar math for interpolation, wrapping and rounding. The angle functions build on
 * Repeat, and the clamped interpolations on Clamp01.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers with the usual game-engine meanings (angles in degrees unless named Rad).
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;

    // The bounds must be ordered, lo <= hi, as std::clamp requires.
    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of a division by zero.
    static float InverseLerp(float a, float b, float v) {
        return a == b ? 0.0f : Clamp01((v - a) / (b - a));
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself within reach prevents overshoot and lets callers compare for
        // arrival.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Wraps to (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the difference is -340, which repeats to 20; from 10 to 350 it is 340,
        // which becomes -20.
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float Repeat(float t, float length) {
        // Floor rather than truncation keeps negatives in range: -30 with length 360 gives 330.
        // The clamp catches rounding at the ends; length must be positive.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        // With length 5, t = 7 gives 5 - |7 - 5| = 3, on the way back down.
        return length - std::fabs(t - length);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
};

}  // namespace engine
