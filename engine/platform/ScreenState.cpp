/*
 * Updates the size and sleep timeout, storing new values before raising an event so handlers read
 * the current state.
 */
#include "engine/platform/ScreenState.h"

namespace engine {

void ScreenState::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    resized.Invoke(width, height);
}

void ScreenState::setSleepTimeout(int timeout) {
    bool wasAwake = keepAwake();
    sleepTimeout_ = timeout;
    // Going from 30 to 60 raises nothing; going from 30 to kNeverSleep raises true.
    if (keepAwake() != wasAwake) keepAwakeChanged.Invoke(keepAwake());
}

}  // namespace engine
