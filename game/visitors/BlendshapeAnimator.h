#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/visitors/BlendshapeClip.h"

// Drives a face's blend shapes: transitions between named expressions, random or named mouth
// shapes while speaking, and blinking at random intervals.
class BlendshapeAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    std::vector<BlendshapeClip> expressionClips;
    std::vector<BlendshapeClip> lipClips;
    engine::CoroutineHandle expressionRoutine;
    engine::CoroutineHandle lipsyncRoutine;
    int leftEyeBlendShapeIndex = 0;
    int rightEyeBlendShapeIndex = 1;
    float blinkSpeed = 0.05f;
    float blinkHoldTime = 0.05f;
    float minBlinkInterval = 2.0f;
    float maxBlinkInterval = 6.0f;
    std::string expressionType;

    // Blinking runs whenever the face is active, so a pooled face blinks again when reused.
    void OnEnable() override;

    void PlayExpression(const std::string& clipName);
    void Expression();
    void PlayRandomPhonemeSequence(float duration, float interval);
    void Talk();
    void PlayLipSyncSequence(std::vector<std::string> phonemeSequence, float interval);
    void StopLipSync();
    void ResetLipBlendshapes();

private:
    engine::Coroutine ExpressionTransition(BlendshapeClip clip);
    engine::Coroutine RandomLipMovement(float duration, float interval);
    engine::Coroutine NamedLipMovement(std::vector<std::string> phonemes, float interval);
    void ApplyLipClip(const BlendshapeClip& clip);
    void SetWeight(int index, float weight);
    float Weight(int index) const;
    bool CanRun() const;
};
