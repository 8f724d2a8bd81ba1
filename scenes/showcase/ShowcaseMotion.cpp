/*
 * Animates the showcase from the clock. Start paints two stamp marks, then Update works out the
 * face, body, sign and screen widgets afresh from the current time, so only the burst timer and
 * its turn counter carry over between frames. Each reference is tested before use, so a scene may
 * leave some unset.
 */
#include "scenes/showcase/ShowcaseMotion.h"

#include <cmath>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "scenes/showcase/ShowcaseCharacter.h"

namespace showcase {

using namespace engine;

void ShowcaseMotion::Start() {
    if (stamp && ticket) {
        // The middle of the ticket's upper face; the mark is projected straight down onto it.
        Vector3 top = ticket->bounds().center + Vector3{0.0f, ticket->bounds().extents.y, 0.0f};
        stamp->PaintOn(*ticket, top, Quaternion::LookRotation(Vector3::down(), Vector3::forward()),
                       0, 1.0f, 12);
    }
    if (stamp && body) {
        Transform* chest = hips ? hips->FindDeep("Chest") : nullptr;
        if (chest != nullptr) {
            // In the chest bone's space, just ahead of the bust, whose front is at about 0.06 +
            // 0.1 = 0.16.
            Vector3 front = chest->TransformPoint({0.07f, 0.02f, 0.17f});
            Vector3 normal = chest->forward();
            // The same painter serves both marks, so the ticket has to be stamped before its
            // colour and size change here.
            stamp->color = Color::FromRGBA8(40, 170, 80, 230);
            stamp->size = 0.16f;
            // The projection looks against the chest's forward direction, into the body.
            stamp->PaintOn(*body, front, Quaternion::LookRotation(-normal, Vector3::up()), 0, 1.0f,
                           350);
        }
    }
}

void ShowcaseMotion::Update() {
    float t = Time::time();
    AnimateFace(t);
    AnimateBody(t);
    RunBursts();
    if (sign) {
        // Swings between 0.5 and 1, so the sign dims but never goes dark.
        float pulse = 0.75f + 0.25f * std::sin(t * 3.2f);
        sign->SetColor(Material::kEmission, signGlow * pulse);
    }
    // At t = 7.5 the cycle is 2.5: the ring is half full and the text reads 5 - 2 = 3. The cycle
    // stays below 5, so the text runs from 5 to 1.
    float cycle = Mathf::Repeat(t, 5.0f);
    if (countdown) countdown->setFillAmount(1.0f - cycle / 5.0f);
    if (countdownText) countdownText->text = std::to_string(5 - static_cast<int>(cycle));
    if (progress) progress->SetValueWithoutNotify(0.5f + 0.45f * std::sin(t * 0.6f));
}

void ShowcaseMotion::AnimateFace(float t) {
    SkinnedMeshRenderer* face = body.get();
    if (face == nullptr) return;
    bool talking = Mathf::Repeat(t, 4.0f) < 2.6f;
    float mouth = talking ? (0.5f + 0.5f * std::sin(t * 13.0f)) * 80.0f : 0.0f;
    float blinkPhase = Mathf::Repeat(t, 2.9f);
    // Half a sine wave: the eyes are fully shut 0.08 s into a blink of 0.16 s.
    float blink = blinkPhase < 0.16f ? std::sin(blinkPhase / 0.16f * Mathf::PI) * 100.0f : 0.0f;
    // Cross for the last 2.5 s of every 8, which overrides the smile and the raised brows.
    bool cross = Mathf::Repeat(t, 8.0f) > 5.5f;
    face->SetBlendShapeWeight(kMouthOpen, mouth);
    face->SetBlendShapeWeight(kEyeCloseLeft, blink);
    face->SetBlendShapeWeight(kEyeCloseRight, blink);
    face->SetBlendShapeWeight(kBrowsUp, cross ? 0.0f : std::max(0.0f, std::sin(t * 1.7f)) * 90.0f);
    face->SetBlendShapeWeight(kBrowsAngry, cross ? 100.0f : 0.0f);
    face->SetBlendShapeWeight(kSmile, cross ? 0.0f : (talking ? 40.0f : 90.0f));
    face->SetBlendShapeWeight(kBlush, cross ? 100.0f : 0.0f);
    face->SetBlendShapeWeight(kChest, 50.0f + 50.0f * std::sin(t * 0.9f));
}

void ShowcaseMotion::AnimateBody(float t) {
    if (hips)
        hips->setLocalEulerAngles({0.0f, std::sin(t * 0.7f) * 8.0f, std::sin(t * 1.4f) * 2.5f});
    if (head)
        head->setLocalEulerAngles({std::sin(t * 1.1f) * 5.0f, std::sin(t * 0.6f) * 16.0f, 0.0f});
    if (waveArm) waveArm->setLocalEulerAngles({0.0f, 0.0f, 145.0f + std::sin(t * 6.0f) * 14.0f});
    // The forearm runs one radian ahead of the upper arm, so the wave bends at the elbow.
    if (waveForearm)
        waveForearm->setLocalEulerAngles({0.0f, 0.0f, 20.0f + std::sin(t * 6.0f + 1.0f) * 18.0f});
    if (restArm) restArm->setLocalEulerAngles({0.0f, 0.0f, -6.0f + std::sin(t * 1.4f) * 3.0f});
}

void ShowcaseMotion::RunBursts() {
    if (Time::time() < nextBurst_) return;
    // Counted from now, not from the missed due time, so a long frame gives one burst and no
    // backlog.
    nextBurst_ = Time::time() + burstInterval;
    ParticleSystem* order[] = {sparks.get(), cash.get(), splash.get()};
    // The turn moves on even when the slot is empty, which leaves a silent interval.
    ParticleSystem* next = order[burstIndex_++ % 3];
    if (next != nullptr) {
        next->Stop(true, false);
        next->Play();
    }
}

}  // namespace showcase
