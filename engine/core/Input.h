#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Vector2.h"

namespace engine {

enum class KeyCode : uint16_t {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};

// Keyboard and mouse as game code reads them. The windowed runner (or a test) feeds the live
// state as events arrive; NewFrame() makes it the state of the frame about to run, so "down this
// frame" holds for exactly one frame.
class Input {
public:
    // "Horizontal" (A/D, arrows), "Vertical" (W/S, arrows): -1, 0 or 1.
    // "Mouse X", "Mouse Y": the pointer's movement this frame, scaled by mouseSensitivity.
    // Unknown names read 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner of the screen.
    static Vector2 mousePosition();
    static Vector2 mouseDelta();
    static inline float mouseSensitivity = 0.1f;

    // Feeding.
    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(Vector2 position);
    static void AddMouseMotion(Vector2 delta);
    static void NewFrame();
    static void Reset();
};

}  // namespace engine
