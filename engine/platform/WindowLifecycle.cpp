/*
 * Keeps focus and visibility apart, so focus gained while hidden is only remembered and reaches
 * the base class through LeaveBackground once the window is shown.
 */
#include "engine/platform/WindowLifecycle.h"

namespace engine {

void WindowLifecycle::WindowFocusGained() {
    windowFocused_ = true;
    if (!hidden_) ChangeFocus(true);
}

void WindowLifecycle::WindowFocusLost() {
    windowFocused_ = false;
    ChangeFocus(false);
}

void WindowLifecycle::WindowHidden() {
    hidden_ = true;
    EnterBackground();
}

void WindowLifecycle::WindowShown() {
    hidden_ = false;
    LeaveBackground(windowFocused_);
}

}  // namespace engine
