#pragma once

namespace engine {

enum class CursorLockMode {
    None,    // the pointer moves freely and clicks the UI
    Locked,  // hidden and held; mouse motion turns the view
};

// What the game wants of the mouse pointer. The windowed runner locks it only while the window
// has focus and no alert is open; Escape frees it for the moment (the game's wish stays), and a
// click on the view outside the UI takes it back. Scenes that are clicked through (menus) set None.
class Cursor {
public:
    static CursorLockMode lockState();
    static void setLockState(CursorLockMode mode);
    static void Reset();
};

}  // namespace engine
