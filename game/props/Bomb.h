#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "game/props/PlantedProp.h"

// A bomb planted on the chest of the visitor being inspected: its fuse burns for 3 s while the
// needle of its dial goes once round, then it blows the visitor over and hangs where it went
// off until it returns to its place.
class Bomb : public PlantedProp {
public:
    engine::Vector3 bodyLocalPos;
    engine::Vector3 bodyLocalRot;
    engine::Ref<engine::ParticleSystem> sparkParticle;
    // One blast effect, kept out of the hierarchy and moved to where the bomb goes off.
    engine::Ref<engine::ParticleSystem> blastParticle;
    engine::Ref<engine::Transform> bombNeedle;
    engine::Ref<Visitor> bombVisitor;
    engine::Ref<engine::AudioClip> blastSound;
    engine::Ref<engine::AudioClip> tickingSound;

    static constexpr float kFuseSeconds = 3.0f;

    void Activate() override;
    void DeActivate() override;
    void ResetBomb();
    void Blast();

protected:
    void Planted(Visitor& carrier) override;
};
