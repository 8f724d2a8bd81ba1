#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/DecalPainter.h"
#include "engine/render/ParticleSystem.h"
#include "game/Layers.h"
#include "game/props/UsableProp.h"

// A pistol that shoots along the player's view: a shot that hits shows the flash and an impact
// where it lands, leaves a bullet hole, kicks the hand and pushes what it hit. Each hit on a
// visitor's body angers that visitor; every fifth fells it if it is being inspected.
class Pistol : public UsableProp {
public:
    engine::Ref<engine::ParticleSystem> muzzleFlash;
    float bulletForce = 4.0f;
    // One impact effect, moved to each hit and kept out of the hierarchy: a parent that is
    // destroyed must not take it along.
    engine::Ref<engine::ParticleSystem> bulletEffect;
    int layerMask = Layers::Mask(Layers::Default) | Layers::Mask(Layers::VisitorBones) |
                    Layers::Mask(Layers::Props);
    float range = 20.0f;
    float ragdollImpactForce = 14.0f;
    float ragdollImpactDuration = 0.05f;
    engine::Ref<engine::AudioClip> shootSfx;
    int count = 0;
    bool canUse = true;
    // Bullet holes on what a shot hits.
    engine::Ref<engine::DecalPainter> bulletHoles;

    static constexpr float kFireInterval = 0.15f;
    static constexpr int kHitsToFell = 5;

    bool IsUsableWithButton() override { return true; }
    void Use() override;

    void Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) override;
    void Drop() override;
    void LateUpdate() override;

private:
    void ShowHit(const engine::RaycastHit& hit);
    void Recoil();
    void HitBody(const engine::RaycastHit& hit);

    // What the impact effect rides on, and where on it.
    engine::Ref<engine::Transform> effectRidesOn_;
    engine::Vector3 effectLocalPoint_;
};
