/*
 * Turns SDL controller events into the engine's key and axis input. Handle sorts each event:
 * device events open or close controllers, kept in open_ by instance id, while button and axis
 * events go straight on to Input. Input is not told which controller an event came from, so
 * several controllers act as one pad and the latest event for an axis wins. SDL events have to be
 * passed to Handle for anything to be opened at all, even controllers present at the start.
 */
#include "engine/app/windowed/SdlGamepads.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

KeyCode PadKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::PadY;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::PadBack;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::PadStart;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return KeyCode::PadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return KeyCode::PadRightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::PadRight;
        default:
            return KeyCode::None;
    }
}

// Sticks span both signs and triggers only 0 to 32767, so a trigger runs from 0 to 1: a raw 16384
// gives just over 0.5.
float Unit(Sint16 value) {
    return static_cast<float>(value) / 32767.0f;
}

}  // namespace

SdlGamepads::SdlGamepads() {
    ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ok_) Log::Warning("Controllers: {}", SDL_GetError());
    // Controllers already plugged in arrive as "added" events, like those plugged in later.
}

SdlGamepads::~SdlGamepads() {
    // Controllers are closed while the subsystem is still up; it is then quit only if this
    // object's own init succeeded, which keeps SDL's count of inits balanced.
    for (auto& [id, controller] : open_)
        SDL_GameControllerClose(controller);
    open_.clear();
    Input::SetGamepadConnected(false);
    if (ok_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an "added" event `which` is a device index, good only for opening; for a
            // "removed" one it is the instance id, the key of open_. The two must not be mixed.
            Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // A button without an engine key arrives here as KeyCode::None.
            Input::SetKey(PadKey(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            Axis(event.caxis);
            return true;
        default:
            return false;
    }
}

void SdlGamepads::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning("Controllers: cannot open controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (open_.contains(id)) {
        SDL_GameControllerClose(controller);  // opened twice: SDL counts, close the extra
        return;
    }
    open_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info("Controllers: connected {}", name != nullptr ? name : "a controller");
    Input::SetGamepadConnected(true);
}

void SdlGamepads::Close(SDL_JoystickID id) {
    auto it = open_.find(id);
    // A controller that could not be opened was never stored, so its removal ends here and leaves
    // the connected state alone.
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    Log::Info("Controllers: disconnected one, {} left", open_.size());
    // Whatever it held is let go; another controller still connected keeps the pad alive.
    Input::SetGamepadConnected(false);
    if (!open_.empty()) Input::SetGamepadConnected(true);
}

void SdlGamepads::Axis(const SDL_ControllerAxisEvent& event) {
    float value = Unit(event.value);
    switch (event.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            Input::SetPadAxis(PadAxis::LeftX, value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            Input::SetPadAxis(PadAxis::LeftY, -value);  // SDL's y grows downwards
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            Input::SetPadAxis(PadAxis::RightX, value);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            Input::SetPadAxis(PadAxis::RightY, -value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            KeyCode key = event.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? KeyCode::PadLeftTrigger
                                                                        : KeyCode::PadRightTrigger;
            // Two thresholds keep a trigger resting near one value from flickering: 0.6 presses
            // the key, 0.4 then changes nothing, 0.29 lets it go. In raw values it goes down from
            // 16384 and up from 9830.
            if (value > kTriggerDown) Input::SetKey(key, true);
            if (value < kTriggerUp) Input::SetKey(key, false);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
