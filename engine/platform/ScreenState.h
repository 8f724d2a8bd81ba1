#pragma once

#include "engine/core/Event.h"

namespace engine {

// The screen as the game sees it: its size and density, which the runner sets (the windowed
// runner from the drawable, the headless runner once), and whether it may go dark. The
// windowed runner follows keepAwakeChanged to switch the system's screen saver off and on.
class ScreenState {
public:
    // The strips along the edges that notches, rounded corners and system bars cover, in
    // pixels; none on the desktop.
    struct Insets {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    // Values of sleepTimeout besides a number of seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    void SetSize(int width, int height);
    void setDpi(float dpi) { dpi_ = dpi; }
    const Insets& safeInsets() const { return safeInsets_; }
    void setSafeInsets(const Insets& insets) { safeInsets_ = insets; }

    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int timeout);
    bool keepAwake() const { return sleepTimeout_ == kNeverSleep; }

    Event<int, int> resized;
    Event<bool> keepAwakeChanged;

private:
    int width_ = 1280;
    int height_ = 720;
    float dpi_ = 96.0f;
    Insets safeInsets_;
    int sleepTimeout_ = kSystemSetting;
};

}  // namespace engine
