/*
 * Buffers key state so that game code sees one steady picture for a whole frame. Key setters write
 * to live, NewFrame moves now into before and live into now, and the queries compare those two.
 * Mouse motion is summed between frames and handed over at the same moment, while pointer position
 * and stick axes take effect at once. Everything sits in a single state object without locking, so
 * feed and read it from one thread.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct State {
    std::array<bool, kKeys> live{};
    std::array<bool, kKeys> now{};
    std::array<bool, kKeys> before{};
    Vector2 position;
    Vector2 pendingMotion;
    Vector2 frameMotion;
    // Clamped but otherwise raw; the dead zone is applied on reading.
    std::array<float, static_cast<size_t>(PadAxis::Count)> axes{};
    bool padConnected = false;
};

State state;

size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}

// Two keys on the same side count once and opposite sides cancel: D with RightArrow gives 1, and
// adding A gives 0.
float KeyAxis(KeyCode negativeA, KeyCode negativeB, KeyCode positiveA, KeyCode positiveB) {
    float value = 0.0f;
    if (Input::GetKey(negativeA) || Input::GetKey(negativeB)) value -= 1.0f;
    if (Input::GetKey(positiveA) || Input::GetKey(positiveB)) value += 1.0f;
    return value;
}

KeyCode MouseKey(int button) {
    switch (button) {
        case 0:
            return KeyCode::Mouse0;
        case 1:
            return KeyCode::Mouse1;
        case 2:
            return KeyCode::Mouse2;
        default:
            // The key queries answer false for None, so an unknown button reads as not pressed.
            return KeyCode::None;
    }
}

// Both sticks' axes with a radial dead zone, rescaled so that its edge reads 0.
Vector2 Stick(PadAxis x, PadAxis y) {
    Vector2 raw{state.axes[static_cast<size_t>(x)], state.axes[static_cast<size_t>(y)]};
    float length = raw.magnitude();
    // Also keeps a centred stick from dividing by zero below.
    if (length <= Input::kStickDeadZone) return {};
    float scaled =
        std::min((length - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone), 1.0f);
    // Scaling both axes by one factor keeps the direction. For (0.48, 0.36) the length is 0.6,
    // scaled is 0.4 / 0.8 = 0.5, and the result is (0.4, 0.3). A corner at (1, 1) is cut to length
    // 1.
    return raw * (scaled / length);
}

float Clamp1(float value) {
    return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    // Keys and stick add up before the clamp: D with the stick at 0.5 reads 1, A with it reads
    // -0.5.
    if (name == "Horizontal")
        return Clamp1(KeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow) +
                      Stick(PadAxis::LeftX, PadAxis::LeftY).x);
    if (name == "Vertical")
        return Clamp1(KeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow) +
                      Stick(PadAxis::LeftX, PadAxis::LeftY).y);
    if (name == "Look X") return Stick(PadAxis::RightX, PadAxis::RightY).x;
    if (name == "Look Y") return Stick(PadAxis::RightX, PadAxis::RightY).y;
    // Not clamped, unlike the axes above: a motion of 30 at sensitivity 0.1 reads 3.
    if (name == "Mouse X") return state.frameMotion.x * mouseSensitivity;
    if (name == "Mouse Y") return state.frameMotion.y * mouseSensitivity;
    return 0.0f;
}

bool Input::GetKey(KeyCode key) {
    return key != KeyCode::None && state.now[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return GetKey(key) && !state.before[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return key != KeyCode::None && !state.now[Index(key)] && state.before[Index(key)];
}
bool Input::GetMouseButton(int button) {
    return GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseKey(button));
}
Vector2 Input::mousePosition() {
    return state.position;
}
Vector2 Input::mouseDelta() {
    return state.frameMotion;
}

void Input::SetKey(KeyCode key, bool down) {
    if (key != KeyCode::None && key != KeyCode::Count) state.live[Index(key)] = down;
}

void Input::SetPadAxis(PadAxis axis, float value) {
    if (axis < PadAxis::Count) state.axes[static_cast<size_t>(axis)] = Clamp1(value);
}

void Input::SetGamepadConnected(bool connected) {
    state.padConnected = connected;
    // A controller that is gone sends no releases, so its input is cleared here. Only live changes
    // for the buttons, so a held one still gives its GetKeyUp after the next NewFrame.
    if (connected) return;
    state.axes = {};
    // Relies on the Pad keys being contiguous in KeyCode, as IsPadKey does.
    for (size_t key = Index(KeyCode::PadA); key <= Index(KeyCode::PadRightTrigger); ++key)
        state.live[key] = false;
}

bool Input::gamepadConnected() {
    return state.padConnected;
}

void Input::SetMousePosition(Vector2 position) {
    state.position = position;
}

void Input::AddMouseMotion(Vector2 delta) {
    state.pendingMotion += delta;
}

void Input::NewFrame() {
    // Must come before now is overwritten, or no press or release would ever show. A new press
    // gives now true and before false; one frame later both are true and it is merely held.
    state.before = state.now;
    state.now = state.live;
    state.frameMotion = state.pendingMotion;
    // Motion is an amount per frame and starts again from zero, whereas live persists until a
    // setter changes it.
    state.pendingMotion = {};
}

void Input::Reset() {
    // mouseSensitivity lies outside State and keeps its value.
    state = State{};
}

}  // namespace engine
