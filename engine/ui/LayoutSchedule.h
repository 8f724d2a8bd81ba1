#pragma once

namespace engine {

// When a laid-out box is laid out again after the updates: at once when the screen changed
// size, otherwise every kFrames frames, so that new content (a text, a rule shown) settles
// within a fifth of a second without the whole UI being measured every frame.
class LayoutSchedule {
public:
    static constexpr int kFrames = 12;

    // True when it is time; the next time is counted from then.
    bool Due();

private:
    int lastFrame_ = -kFrames;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
