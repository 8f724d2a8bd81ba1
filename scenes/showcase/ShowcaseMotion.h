#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/DecalPainter.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace showcase {

// Keeps the showcase alive: the humanoid talks, blinks, frowns, blushes, sways and waves; the
// sign pulses; bursts of sparks, cash and water take turns; the countdown ring and the progress
// bar run; the stamp marks are painted once at the start.
class ShowcaseMotion : public engine::Behaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> body;
    engine::Ref<engine::Transform> hips;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> waveArm;
    engine::Ref<engine::Transform> waveForearm;
    engine::Ref<engine::Transform> restArm;
    engine::Ref<engine::Material> sign;
    engine::Color signGlow;
    engine::Ref<engine::ParticleSystem> sparks;
    engine::Ref<engine::ParticleSystem> cash;
    engine::Ref<engine::ParticleSystem> splash;
    engine::Ref<engine::Image> countdown;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Slider> progress;
    engine::Ref<engine::DecalPainter> stamp;
    engine::Ref<engine::Renderer> ticket;
    float burstInterval = 1.4f;

    void Start() override;
    void Update() override;

private:
    void AnimateFace(float t);
    void AnimateBody(float t);
    void RunBursts();

    float nextBurst_ = 0.3f;
    int burstIndex_ = 0;
};

}  // namespace showcase
