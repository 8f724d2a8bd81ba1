#pragma once

#include "engine/core/Ref.h"
#include "game/props/LoopingSound.h"
#include "game/props/SwitchedProp.h"
#include "game/props/WaterStream.h"

// A water gun that use switches on and off: while on, it shoots its arc of water with the
// sound of the water running.
class WaterGun : public SwitchedProp {
public:
    engine::Ref<WaterStream> waterStream;
    bool active = false;
    bool canUse = true;
    engine::Ref<LoopingSound> waterLoop;

    static constexpr float kToggleGate = 0.5f;

    void Awake() override;

    void Activate() override;
    void DeActivate() override;

protected:
    bool IsOn() const override { return active; }
    bool& UseGate() override { return canUse; }
    float GateSeconds() const override { return kToggleGate; }
};
