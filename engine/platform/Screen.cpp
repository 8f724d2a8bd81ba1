/*
 * Stores the size and sleep timeout, raising an event only when the size or the result of
 * keepAwake() changes.
 */
#include "engine/platform/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    resized.Invoke(width, height);
}

void Screen::setSleepTimeout(int timeout) {
    bool wasAwake = keepAwake();
    sleepTimeout_ = timeout;
    if (keepAwake() != wasAwake) keepAwakeChanged.Invoke(keepAwake());
}

}  // namespace engine
