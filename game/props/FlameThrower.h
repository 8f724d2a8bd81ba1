#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/Layers.h"
#include "game/props/LoopingSound.h"
#include "game/props/SwitchedProp.h"

class Visitor;

// A flame thrower that use switches on and off. While it burns, five times a second it sets
// alight the visitor in the player's line of sight (who burns on for 3 s after the last flame);
// switching it off puts out the visitor it was burning at once.
class FlameThrower : public SwitchedProp {
public:
    engine::Ref<engine::ParticleSystem> fireParticle;
    bool active = false;
    bool canUse = true;
    // The collider that carries the Visitor itself: the body's own capsule.
    int layerMask = Layers::Mask(Layers::VisitorBody);
    float range = 5.0f;
    engine::Ref<Visitor> visitor;
    float raycastInterval = 0.2f;
    float nextRaycastTime = 0.0f;
    engine::Ref<LoopingSound> fireLoop;

    static constexpr float kToggleGate = 0.1f;

    void Activate() override;
    void DeActivate() override;
    void Update() override;

protected:
    bool IsOn() const override { return active; }
    bool& UseGate() override { return canUse; }
    float GateSeconds() const override { return kToggleGate; }

private:
    void FlameCheck();
};
