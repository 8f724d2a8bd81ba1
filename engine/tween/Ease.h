#pragma once

namespace engine {

// Easing curves over normalised time: 0 maps to 0 and 1 maps to 1; back and elastic overshoot
// in between. `Unset` means "the tween library's default ease" (out-quad unless changed).
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased value of `t` in [0, 1]; `t` outside that range is clamped. Unset evaluates as
// OutQuad.
float EaseValue(Ease ease, float t);

}  // namespace engine
