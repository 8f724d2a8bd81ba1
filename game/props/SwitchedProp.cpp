/*
 * Turns each use that finds the gate open into the opposite of IsOn(), and calls DeActivate on a
 * drop even when the prop is already off.
 */
#include "game/props/SwitchedProp.h"

#include "game/Gate.h"

void SwitchedProp::Use() {
    bool& gate = UseGate();
    if (!gate) return;
    CloseGate(gate, GateSeconds(), *this);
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
