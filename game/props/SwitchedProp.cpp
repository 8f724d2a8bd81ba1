#include "game/props/SwitchedProp.h"

#include "engine/tween/Tween.h"

void SwitchedProp::Use() {
    bool& gate = UseGate();
    if (!gate) return;
    gate = false;
    engine::Tween::DelayedCall(
        GateSeconds(), *this, [this] { UseGate() = true; }, false);
    if (IsOn()) {
        DeActivate();
    } else {
        Activate();
    }
}

void SwitchedProp::Drop() {
    Grabbable::Drop();
    DeActivate();
}
