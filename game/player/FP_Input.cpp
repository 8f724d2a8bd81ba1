/*
 * Maps the joystick's x and y to x and z, and reads looking from the look pad; an unset control
 * gives zero.
 */
#include "game/player/FP_Input.h"

engine::Vector3 FP_Input::MoveInput() {
    engine::Vector2 stick = joystick ? joystick->direction() : engine::Vector2{};
    moveinput = {stick.x, 0.0f, stick.y};
    return moveinput;
}

engine::Vector2 FP_Input::LookInput() {
    if (!mobileInputs.lookPad) return {};
    return mobileInputs.lookPad->MoveInput();
}
