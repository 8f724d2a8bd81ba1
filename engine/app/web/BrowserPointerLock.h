#pragma once

namespace engine {

// Whether the browser really holds the pointer lock the presenter asked for. A browser grants
// the lock only from a click (SDL defers the request to the next input event), and frees the
// pointer by itself on Escape or a tab switch. Outside a browser the lock is what was asked.
class BrowserPointerLock {
public:
#ifdef __EMSCRIPTEN__
    // True once when a lock that was asked for is not held: the browser freed it, or did not
    // grant it within a second of the request.
    bool Released(bool asked);
#else
    bool Released(bool) {
        return false;
    }
#endif

private:
    bool held_ = false;
    double askedAt_ = -1.0;  // milliseconds; negative while nothing is asked
};

}  // namespace engine
