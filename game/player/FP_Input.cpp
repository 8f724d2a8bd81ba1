#include "game/player/FP_Input.h"

#include "engine/core/Mathf.h"

engine::Vector3 FP_Input::MoveInput() {
    engine::Vector2 stick;
    if (joystick && joystick->IsPressed() && joystick->rect) {
        // The knob's offset from its rest, as a fraction of the pad's half size.
        engine::Vector2 offset = joystick->rect->anchoredPosition - joystick->defaultPos;
        engine::Vector2 half = joystick->rect->sizeDelta * 0.5f;
        if (half.x > 0 && half.y > 0)
            stick = {engine::Mathf::Clamp(offset.x / half.x, -1.0f, 1.0f),
                     engine::Mathf::Clamp(offset.y / half.y, -1.0f, 1.0f)};
    }
    moveinput = {stick.x, 0.0f, stick.y};
    return moveinput;
}

engine::Vector2 FP_Input::LookInput() {
    if (!mobileInputs.lookPad) return {};
    return mobileInputs.lookPad->MoveInput();
}
