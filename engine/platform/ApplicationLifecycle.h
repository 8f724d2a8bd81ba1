#pragma once

#include "engine/core/Event.h"

namespace engine {

// Whether the application has the input focus and whether it is paused (in the background).
// A change goes first to every live behaviour (OnApplicationFocus / OnApplicationPause, through
// the current World), then to the events here. Repeated reports of the same state are dropped.
class ApplicationLifecycle {
public:
    virtual ~ApplicationLifecycle() = default;

    bool focused() const { return focused_; }
    bool paused() const { return paused_; }

    Event<bool> focusChanged;
    Event<bool> pauseChanged;

    // A trip to the background and back (a full-screen ad on a phone), in the order a phone
    // uses: focus goes before the pause, and comes back after it.
    void EnterBackground();
    void LeaveBackground(bool regainFocus);

protected:
    void ChangeFocus(bool focused);
    void ChangePause(bool paused);

private:
    bool focused_ = true;
    bool paused_ = false;
};

}  // namespace engine
