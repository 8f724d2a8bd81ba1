#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/render/DecalPainter.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/Grabbable.h"
#include "game/player/IUsable.h"
#include "game/tools/StampType.h"

// A decision stamp: use swings it into the visitor in front, and its first touch on a visitor
// being inspected admits (green) or turns away (red) that visitor.
class Stamp : public Grabbable, public IUsable {
public:
    StampType stampType = StampType::Green;
    engine::Ref<engine::DecalPainter> MyDecal;
    engine::Ref<engine::Transform> stampPos;
    engine::Ref<engine::Transform> stampIdlePos;
    bool isStamping = false;
    engine::Ref<engine::ParticleSystem> stampParticle;
    engine::Ref<engine::AudioClip> stampSfx;
    bool rewarded = false;
    int stampLayerMask = 1 << 5;
    engine::Vector3 hitOffset;

    static constexpr float kDecisionDelay = 1.5f;

    bool IsUsableWithButton() override { return true; }
    void Use() override;
    void Activate() override {}
    void DeActivate() override {}
    bool IsRewardedUsable() override { return rewarded; }
    void SetRewardedUsable(bool value) override { rewarded = value; }

    void OnCollisionEnter(const engine::Collision& collision) override;

    // Whether the swing is under way, from the wind-up until the hand is back at rest.
    bool swinging() const { return swinging_; }

private:
    void Strike();
    void ComeBack();
    void Decide(const engine::Collision& collision);
    bool swinging_ = false;
};
