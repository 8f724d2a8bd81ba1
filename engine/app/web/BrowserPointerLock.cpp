/*
 * Polls the browser's pointer lock and tells a request still waiting for its grant from a lock
 * that was lost or refused.
 */
#include "engine/app/web/BrowserPointerLock.h"

#include <emscripten/html5.h>

namespace engine {

namespace {
constexpr double kGrantWaitMs = 1000.0;
}

bool BrowserPointerLock::Released(bool asked) {
    if (!asked) {
        held_ = false;
        askedAt_ = -1.0;
        return false;
    }
    EmscriptenPointerlockChangeEvent status{};
    bool holding =
        emscripten_get_pointerlock_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isActive;
    double now = emscripten_get_now();
    if (askedAt_ < 0.0) askedAt_ = now;
    // A lock held at the previous call and gone now counts as released at once; one not yet
    // granted, only after the wait.
    bool released = holding ? false : held_ || now - askedAt_ > kGrantWaitMs;
    held_ = holding;
    if (released) askedAt_ = -1.0;
    return released;
}

}  // namespace engine
