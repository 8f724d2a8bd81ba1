#include "engine/core/Input.h"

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
};

State state;

size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}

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
            return KeyCode::None;
    }
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal")
        return KeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (name == "Vertical")
        return KeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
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

void Input::SetMousePosition(Vector2 position) {
    state.position = position;
}

void Input::AddMouseMotion(Vector2 delta) {
    state.pendingMotion += delta;
}

void Input::NewFrame() {
    state.before = state.now;
    state.now = state.live;
    state.frameMotion = state.pendingMotion;
    state.pendingMotion = {};
}

void Input::Reset() {
    state = State{};
}

}  // namespace engine
