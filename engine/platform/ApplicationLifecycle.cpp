/*
 * Keeps the focus and pause flags and announces their changes. A flag is stored before the World
 * and the event hear of it, so a handler reads the new state, and reporting that state again from
 * inside a handler does nothing.
 */
#include "engine/platform/ApplicationLifecycle.h"

#include "engine/core/World.h"

namespace engine {

void ApplicationLifecycle::ChangeFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (World* world = World::TryCurrent()) world->SendApplicationFocus(focused);
    focusChanged.Invoke(focused);
}

void ApplicationLifecycle::ChangePause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (World* world = World::TryCurrent()) world->SendApplicationPause(paused);
    pauseChanged.Invoke(paused);
}

void ApplicationLifecycle::EnterBackground() {
    ChangeFocus(false);
    ChangePause(true);
}

void ApplicationLifecycle::LeaveBackground(bool regainFocus) {
    ChangePause(false);
    if (regainFocus) ChangeFocus(true);
}

}  // namespace engine
