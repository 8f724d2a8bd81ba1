#pragma once

#include <optional>
#include <vector>

namespace engine {

// The share of the screen's resolution the 3D view is drawn at (the UI always draws at full
// resolution). Fixed when a scale is given; otherwise it follows the measured frame time: down a
// step when recent frames are over budget, up a step after a long run of frames well inside it.
// A scaled view costs a stretch onto the screen, which on a software rasterizer can cost more
// than the pixels it saves: a step down that does not make the frames faster is taken back, and
// the scale goes no lower from then on.
class RenderScale {
public:
    // Below about half the pixels the view no longer reads sharp.
    static constexpr float kMinimum = 0.7f;
    static constexpr float kMaximum = 1.0f;
    static constexpr float kStep = 0.1f;
    static constexpr float kStart = 1.0f;
    static constexpr float kBudgetSeconds = 1.0f / 60.0f;
    // A step down when a window's slow frames (its 90th percentile) take over 90 % of the
    // budget; a step up when they stay under 55 % of it for several windows in a row (a step up
    // costs about a third more pixels, so there must be room for them).
    static constexpr float kDownAbove = 0.9f;
    static constexpr float kUpBelow = 0.55f;
    static constexpr int kWindowFrames = 30;
    static constexpr int kCalmWindowsBeforeUp = 4;
    // A step down pays when the next window's slow frames take under this share of the time
    // they took before it.
    static constexpr float kPaysBelow = 0.9f;

    // A fixed scale, clamped to [kMinimum, kMaximum]; none for automatic.
    explicit RenderScale(std::optional<float> fixed = std::nullopt);

    float scale() const { return scale_; }
    bool automatic() const { return !fixed_; }
    // One frame's wall time; adjusts the scale at the end of each window.
    void Observe(float frameSeconds);

private:
    void EndWindow();
    void StepDown(float slow);

    bool fixed_;
    float scale_;
    float floor_ = kMinimum;
    float beforeStep_ = 0.0f;  // the slow frames that made the last step down; 0: none pending
    std::vector<float> window_;
    int calmWindows_ = 0;
};

}  // namespace engine
