#pragma once

namespace engine {

// An engine service that takes part in the frame (physics, tweens, pumps of asynchronous
// completions, the renderer). The World owns its systems and calls them in creation order.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Start of the frame: completions of outside work arrive here, on the main thread.
    virtual void PreFrame() {}
    // After the FixedUpdate of one fixed step: the physics step and its contact callbacks.
    virtual void FixedStep(float) {}
    // After coroutines have resumed: tweens and delayed calls.
    virtual void AfterCoroutines() {}
    // After end-of-frame destruction.
    virtual void EndOfFrame() {}
    // Windowed runner only.
    virtual void Render() {}
};

}  // namespace engine
