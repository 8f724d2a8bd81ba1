/*
 * Turns normalised time into eased progress with closed formulas and no stored state. EaseValue
 * clamps the time first, then picks the curve; short formulas stand in the switch, while longer
 * families go through the helpers above it. The helpers rely on that clamp and do not repeat it,
 * except that Expo and Elastic also pin their two ends. In-out curves are two halves that meet at
 * 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// Sets how far the back curves overshoot: InBack dips to about -0.1 near t = 0.42 before it rises
// to 1.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// The sines multiply this by 10t, so one wave takes 0.3 of the tween; the in-out constant,
// multiplied by 20t, gives 0.225.
constexpr float kElastic = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOut = 2.0f * Mathf::PI / 4.5f;

float InPower(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}
float OutPower(float t, int power) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(power));
}
float InOutPower(float t, int power) {
    float p = static_cast<float>(power);
    // The factor makes the first half reach 0.5 at t = 0.5, where the second half starts. With
    // power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, p) / 2.0f;
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Expo(float t, Ease ease) {
    // The formulas miss the ends slightly: 2^-10 is about 0.001, not 0. Without these two lines a
    // tween would start or stop just off its value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        default:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    }
}

float Elastic(float t, Ease ease) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
        default: {
            float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) / 2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
        }
    }
}

float InOutBack(float t) {
    float u = 2.0f * t;
    if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
    // Shifts u to run from -1 to 0, so this half ends exactly at 1.
    u -= 2.0f;
    return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Mathf::PI / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        // Does not look at the default set through Tween::setDefaultEase; TweenHandle::SetEase has
        // already replaced Unset by then.
        case Ease::Unset:
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
        case Ease::OutExpo:
        case Ease::InOutExpo:
            return Expo(t, ease);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Elastic(t, ease);
        case Ease::InBounce:
            // The out curve reversed in both time and value, so the small bounces come first.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}

}  // namespace engine
