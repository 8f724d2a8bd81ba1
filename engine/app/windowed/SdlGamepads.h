#pragma once

#include <SDL.h>

#include <map>

namespace engine {

// Game controllers through SDL's GameController API, plugged in and out at any time: their
// buttons become the Pad keys of engine::Input, their sticks its pad axes, and each trigger a
// key that goes down past kTriggerDown and up below kTriggerUp.
class SdlGamepads {
public:
    static constexpr float kTriggerDown = 0.5f;
    static constexpr float kTriggerUp = 0.3f;

    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    bool ok() const { return ok_; }
    // Takes the controller events (the rest are left alone); true when it was one.
    bool Handle(const SDL_Event& event);
    int count() const { return static_cast<int>(open_.size()); }

private:
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    void Axis(const SDL_ControllerAxisEvent& event);

    bool ok_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace engine
