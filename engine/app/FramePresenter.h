#pragma once

namespace engine {

// The windowed runner's side of the frame loop: window and input events, real frame time,
// drawing. The headless runner has none.
class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    // Handles pending window and input events; false once the user has closed the window.
    virtual bool PumpEvents() = 0;
    // Real seconds since the previous frame.
    virtual float FrameDelta() = 0;
    // Draws the frame and shows it; on the last frame it also writes the screenshot asked for.
    virtual void Present(bool lastFrame) = 0;
};

}  // namespace engine
