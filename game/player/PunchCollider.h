#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
struct Collision;
}
class Visitor;

// The contact volume on one fist, live only while that fist thrusts: a touched visitor bone is
// pushed away, the visitor being checked gets angrier, and an armed super punch fells it.
class PunchCollider : public engine::Behaviour {
public:
    // One burst kept out of the hierarchy and moved to where a super punch lands.
    engine::Ref<engine::ParticleSystem> bodySlamParticle;
    bool canDamage = true;
    engine::Ref<engine::AudioClip> punchSound;
    // The heavier thud of a landed super punch, over the punch's own.
    engine::Ref<engine::AudioClip> superPunchSound;

    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void BodySlam(Visitor& visitor, const engine::Collision& collision);
};
