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
    // A game controller's buttons, in the usual layout: A at the bottom of the face buttons.
    PadA,
    PadB,
    PadX,
    PadY,
    PadBack,
    PadStart,
    PadLeftStick,
    PadRightStick,
    PadLeftShoulder,
    PadRightShoulder,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadLeftTrigger,
    PadRightTrigger,
    Count
};

// Key bindings are stored as these numbers: new keys go at the end, before Count.
constexpr bool IsPadKey(KeyCode key) {
    return key >= KeyCode::PadA && key <= KeyCode::PadRightTrigger;
}

enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, Count };

// Keyboard and mouse as game code reads them. The windowed runner (or a test) feeds the live
// state as events arrive; NewFrame() makes it the state of the frame about to run, so "down this
// frame" holds for exactly one frame.
class Input {
public:
    // "Horizontal" (A/D, arrows, a controller's left stick), "Vertical" (W/S, arrows, left
    // stick up): -1 to 1. "Mouse X", "Mouse Y": the pointer's movement this frame, scaled by
    // mouseSensitivity. "Look X", "Look Y": the right stick, -1 to 1 (up is positive).
    // Sticks read 0 inside kStickDeadZone and rise to 1 from its edge. Unknown names read 0.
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
    static constexpr float kStickDeadZone = 0.2f;
    // A game controller is connected (its buttons are the Pad keys).
    static bool gamepadConnected();

    // Feeding.
    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(Vector2 position);
    static void AddMouseMotion(Vector2 delta);
    // Raw stick position, -1 to 1, y up.
    static void SetPadAxis(PadAxis axis, float value);
    static void SetGamepadConnected(bool connected);
    static void NewFrame();
    static void Reset();
};

}  // namespace engine
