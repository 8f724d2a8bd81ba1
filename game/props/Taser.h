#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/Layers.h"
#include "game/props/UsableProp.h"

class PlayerHands;
class Visitor;

// A taser: sparks at its tip while held; use thrusts the hand at what lies ahead, and a touch
// on a visitor being inspected electrocutes it for 2 s, its body flashing with its skeleton.
class Taser : public UsableProp {
public:
    bool isUsing = false;
    engine::Ref<engine::ParticleSystem> taserParticle;
    int taserLayerMask = Layers::Mask(Layers::VisitorBones);
    engine::Vector3 hitOffset;
    engine::Ref<engine::AudioClip> shockClip;

    static constexpr float kFlashStep = 0.1f;
    static constexpr int kFlashes = 10;

    bool IsUsableWithButton() override { return true; }
    void Use() override;
    void Activate() override;
    void DeActivate() override;

    void Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) override;
    void Drop() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // A visitor flashes through one electrocution at a time: a second shock within its 2 s
    // would take the skeleton's shown layer for its own and leave it drawn over the body.
    bool IsShocking(const Visitor& visitor) const;

private:
    // One electrocution: the visitor, what flashes, and the skeleton's layer before it.
    struct Shock {
        engine::Ref<Visitor> visitor;
        std::vector<engine::Ref<engine::Renderer>> renderers;
        int skeletonLayer = 0;
    };

    void Thrust();
    void Electrocute(Visitor& visitor);
    static std::vector<engine::Ref<engine::Renderer>> FlashedRenderers(const Visitor& visitor);
    static void ShowAll(const Shock& shock, bool shown);
    void EndShock(const engine::Ref<Visitor>& visitor);

    bool thrusting_ = false;
    engine::Ref<PlayerHands> thrustingHands_;
    std::vector<Shock> shocks_;
};
