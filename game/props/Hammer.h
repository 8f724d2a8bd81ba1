#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "game/Layers.h"
#include "game/props/UsableProp.h"

class PlayerHands;

// A hammer: use winds up, strikes and comes back in 0.6 s; a landed blow pushes the struck
// bone, angers the visitor being checked and, one blow in three, knocks it down.
class Hammer : public UsableProp {
public:
    bool isUsing = false;
    // One burst kept out of the hierarchy and moved to each landed blow.
    engine::Ref<engine::ParticleSystem> bodySlamParticle;
    bool canDamage = true;
    engine::Ref<engine::AudioClip> hitSound;
    engine::Ref<engine::AudioClip> swingSound;
    // What the strike aims at: the visitors' bones.
    int strikeLayerMask = Layers::Mask(Layers::VisitorBones);

    bool IsUsableWithButton() override { return true; }
    void Use() override;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void Strike(PlayerHands& hands);
};
