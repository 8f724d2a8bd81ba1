#pragma once

#include "engine/anim/FirstPersonInput.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "game/player/Inputs.h"

// The player's input: movement and look vectors for the first-person controller, and one query
// per game action, true in the one frame after its button was released.
class FP_Input : public engine::Behaviour, public engine::FirstPersonInput {
public:
    bool useMobileInput = true;
    Inputs mobileInputs;
    // The joystick's direction, x right and y up, each in [-1, 1].
    engine::Ref<engine::Joystick> joystick;
    engine::Vector3 moveinput;

    bool UseMobileInput() const override { return useMobileInput; }
    engine::Vector3 MoveInput() override;
    engine::Vector2 LookInput() override;

    bool Punch() const { return Released(mobileInputs.punchButton); }
    bool SuperPunch() const { return Released(mobileInputs.superPunchButton); }
    bool Use() const { return Released(mobileInputs.useButton); }
    bool Throw() const { return Released(mobileInputs.throwButton); }
    bool Grab() const { return Released(mobileInputs.grabButton); }
    bool Press() const { return Released(mobileInputs.pressButton); }
    bool Wear() const { return Released(mobileInputs.wearButton); }
    bool Sell() const { return Released(mobileInputs.sellButton); }

    // Every action button, for code that treats them alike.
    template <class Fn>
    void ForEachActionButton(Fn&& fn) const {
        for (const engine::Ref<FP_Button>* button :
             {&mobileInputs.grabButton, &mobileInputs.throwButton, &mobileInputs.punchButton,
              &mobileInputs.useButton, &mobileInputs.wearButton, &mobileInputs.sellButton,
              &mobileInputs.superPunchButton, &mobileInputs.pressButton})
            if (*button) fn(**button);
    }

private:
    static bool Released(const engine::Ref<FP_Button>& button) {
        return button && button->OnRelease();
    }
};
