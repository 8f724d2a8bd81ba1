#pragma once

namespace engine {

enum class CursorLockMode {
    None,    // the pointer moves freely and clicks the UI
    Locked,  // hidden and held; mouse motion turns the view
};

// What the game wants of the mouse pointer, and whether it may have it now. The windowed runner
// holds it only while the window has focus and MayHold() says so; Escape frees it for the moment
// (the game's wish stays), and a click on the look area takes it back.
class Cursor {
public:
    static CursorLockMode lockState();
    static void setLockState(CursorLockMode mode);
    static void Reset();
    // The game wants the pointer held and a look area is open (LookArea): never in a menu, nor
    // while a panel, a card, a full-screen ad or an alert is up, whose buttons need the pointer.
    static bool MayHold();
};

}  // namespace engine
