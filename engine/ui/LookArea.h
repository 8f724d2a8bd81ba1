#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Marks the screen area whose drag turns the view (the game's look pad); its graphic catches
// pointers. On the desktop the mouse pointer may be held for looking only while a look area is
// open: shown, and the topmost target at its centre, so that nothing catching pointers (a
// panel, a card, a full-screen ad) lies over it, and no alert is up. A menu has none, so there
// the pointer stays free for the buttons.
class LookArea : public Component {
public:
    bool IsOpen() const;
    static bool AnyOpen();
    // Whether a click at `screen` (pixels from the bottom-left) lands on a look area rather than
    // on a control over it or an alert.
    static bool IsUnder(Vector2 screen);
};

}  // namespace engine
