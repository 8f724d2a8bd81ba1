/*
 * Decides when a layout is due by comparing the frame count and screen size with those of the last
 * yes.
 */
#include "engine/ui/LayoutSchedule.h"

#include "engine/core/Time.h"
#include "engine/render/Screen.h"

namespace engine {

bool LayoutSchedule::Due() {
    int frame = Time::frameCount();
    bool resized = Screen::width() != width_ || Screen::height() != height_;
    // A frame count lower than the stored one, as after a restart, also counts as due.
    if (!resized && frame >= lastFrame_ && frame - lastFrame_ < kFrames) return false;
    lastFrame_ = frame;
    width_ = Screen::width();
    height_ = Screen::height();
    return true;
}

}  // namespace engine
