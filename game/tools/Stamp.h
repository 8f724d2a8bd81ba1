#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/render/DecalPainter.h"
#include "engine/render/ParticleSystem.h"
#include "game/Layers.h"
#include "game/player/Grabbable.h"
#include "game/player/RewardedUsable.h"
#include "game/tools/StampType.h"

// A decision stamp: use swings it into the visitor in front, and its first touch on a visitor
// being inspected admits (green) or turns away (red) that visitor.
class Stamp : public Grabbable, public RewardedUsable {
public:
    StampType stampType = StampType::Green;
    engine::Ref<engine::DecalPainter> MyDecal;
    engine::Ref<engine::Transform> stampPos;
    bool isStamping = false;
    engine::Ref<engine::ParticleSystem> stampParticle;
    engine::Ref<engine::AudioClip> stampSfx;
    int stampLayerMask = Layers::Mask(Layers::VisitorBones);
    engine::Vector3 hitOffset;

    static constexpr float kDecisionDelay = 1.5f;

    void Awake() override;

    bool IsUsableWithButton() override { return true; }
    void Use() override;
    void Activate() override {}
    void DeActivate() override {}

    void OnCollisionEnter(const engine::Collision& collision) override;

    // Whether the swing is under way, from the wind-up until the hand is back at rest.
    bool swinging() const { return swinging_; }

private:
    void Strike();
    void ComeBack();
    void Decide(const engine::Collision& collision);
    bool swinging_ = false;
    // The hands that started the swing: it ends in them even if the stamp leaves them.
    engine::Ref<PlayerHands> swingingHands_;
};
