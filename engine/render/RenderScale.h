#pragma once

#include <optional>
#include <vector>

namespace engine {

// The share of the screen's resolution the 3D view is drawn at (the UI always draws at full
// resolution). Fixed when a scale is given; otherwise it follows the measured frame time: down a
// step when recent frames are over budget, up a step after a long run of frames well inside it.
class RenderScale {
public:
    // Below about half the pixels the view no longer reads sharp.
    static constexpr float kMinimum = 0.7f;
    static constexpr float kMaximum = 1.0f;
    static constexpr float kStep = 0.1f;
    // Software rendering on few cores starts here rather than paying slow frames to find out.
    static constexpr float kStart = 0.8f;
    static constexpr float kBudgetSeconds = 1.0f / 60.0f;
    // A step down when a window's slow frames (its 90th percentile) take over 90 % of the
    // budget; a step up when they stay under 55 % of it for several windows in a row (a step up
    // costs about a third more pixels, so there must be room for them).
    static constexpr float kDownAbove = 0.9f;
    static constexpr float kUpBelow = 0.55f;
    static constexpr int kWindowFrames = 30;
    static constexpr int kCalmWindowsBeforeUp = 4;

    // A fixed scale, clamped to [kMinimum, kMaximum]; none for automatic.
    explicit RenderScale(std::optional<float> fixed = std::nullopt);

    float scale() const { return scale_; }
    bool automatic() const { return !fixed_; }
    // One frame's wall time; adjusts the scale at the end of each window.
    void Observe(float frameSeconds);

private:
    void EndWindow();

    bool fixed_;
    float scale_;
    std::vector<float> window_;
    int calmWindows_ = 0;
};

}  // namespace engine
