#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "game/props/PlantedProp.h"

// A jet pack strapped on the back of the visitor being inspected: its jets fire and carry the
// visitor 30 up in 5 s, and at the top the visitor counts as turned away. Strapping it on is the
// decision: no stamp decides that visitor afterwards.
class JetPack : public PlantedProp {
public:
    engine::Ref<Visitor> jetPackVisitor;
    engine::Vector3 mouthLocalPos;
    engine::Vector3 mouthLocalRot;
    engine::Ref<engine::ParticleSystem> jetParticles;
    engine::Ref<engine::AudioClip> jetSound;

    static constexpr float kLiftHeight = 30.0f;
    static constexpr float kLiftSeconds = 5.0f;

    void Activate() override;
    void DeActivate() override;
    void ResetJetPack();

    // Refused while it carries a visitor.
    void Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) override;

protected:
    void Planted(Visitor& carrier) override;
};
