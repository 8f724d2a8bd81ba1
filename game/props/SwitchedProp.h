#pragma once

#include "game/props/UsableProp.h"

// A prop that use switches on and off, the water gun, the flame thrower and the spray: a use
// shuts its gate for a while, and it goes off when it is let go.
class SwitchedProp : public UsableProp {
public:
    bool IsUsableWithButton() override { return true; }
    void Use() override;
    void Drop() override;

protected:
    virtual bool IsOn() const = 0;
    // The gate field the prop's design names, and how long a use shuts it.
    virtual bool& UseGate() = 0;
    virtual float GateSeconds() const = 0;
};
