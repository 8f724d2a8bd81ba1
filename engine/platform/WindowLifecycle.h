#pragma once

#include "engine/platform/ApplicationLifecycle.h"

namespace engine {

// The lifecycle the windowed runner feeds from its window's events: the input focus, and the
// window being hidden (minimised, or the app sent to the background) and shown again. A
// hidden window pauses the game; focus gained while hidden counts once the window is shown.
class WindowLifecycle : public ApplicationLifecycle {
public:
    void WindowFocusGained();
    void WindowFocusLost();
    void WindowHidden();
    void WindowShown();

private:
    bool windowFocused_ = true;
    bool hidden_ = false;
};

}  // namespace engine
