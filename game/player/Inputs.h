#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"
#include "game/player/FP_Button.h"

// The on-screen controls, as the scene wires them. The look pad is a drag area whose finger
// movement turns the view; the joystick under the left thumb walks.
struct Inputs {
    engine::Ref<engine::Joystick> moveJoystick;
    engine::Ref<FP_Button> lookPad;
    engine::Ref<FP_Button> grabButton;
    engine::Ref<FP_Button> throwButton;
    engine::Ref<FP_Button> punchButton;
    engine::Ref<FP_Button> useButton;
    engine::Ref<FP_Button> wearButton;
    engine::Ref<FP_Button> sellButton;
    engine::Ref<FP_Button> superPunchButton;
    engine::Ref<FP_Button> pressButton;
};
