#pragma once

#include "engine/platform/ApplicationLifecycle.h"

namespace engine {

// Focus and pause driven by a test, one report at a time or as a trip to the background.
class ScriptedApplicationLifecycle : public ApplicationLifecycle {
public:
    void SetFocus(bool focused) { ChangeFocus(focused); }
    void SetPaused(bool paused) { ChangePause(paused); }
    void GoToBackground() { EnterBackground(); }
    void ReturnToForeground() { LeaveBackground(true); }
};

}  // namespace engine
