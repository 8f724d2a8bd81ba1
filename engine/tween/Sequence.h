#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens and callbacks played as one tween. The sequence owns the tweens put into
// it: they play when the timeline reaches them, take their start values then, and are controlled
// through the sequence (its loops, pause, kill). Build it completely before it starts and before
// nesting it; a tween can go into one sequence only, and only before it has started.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start time of the last item added.
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    // At the start; everything else moves later by the tween's length.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    friend class Tween;
    Sequence(uint32_t index, uint32_t serial) : TweenHandle(index, serial) {}
};

}  // namespace engine
