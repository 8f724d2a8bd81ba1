/*
 * Runs a face from coroutines that write weights straight to the renderer. Enabling starts the
 * blink loop; an expression plays its sequence key by key, and lip sync flips through random mouth
 * shapes for a given time. Requests made while the object is inactive are dropped, not queued.
 */
#include "game/visitors/ExpressionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/visitors/FaceWeights.h"

using namespace engine;

void ExpressionManager::OnEnable() {
    StartCoroutine(BlinkForever(skinnedMeshRenderer,
                                {leftEyeBlendShapeIndex, rightEyeBlendShapeIndex, blinkSpeed,
                                 blinkHoldTime, minBlinkInterval, maxBlinkInterval}));
}

bool ExpressionManager::CanRun() const {
    return gameObject().activeInHierarchy();
}

const BlendShapesSequence& ExpressionManager::SequenceOf(ExpressionType expression) const {
    switch (expression) {
        case ExpressionType::Happy:
            return happyExpression;
        case ExpressionType::Sad:
            return sadExpression;
        case ExpressionType::Anger:
            return angerExpression;
        // Neutral lands here, and so does any value outside the enum.
        default:
            return neutralExpression;
    }
}

void ExpressionManager::BlendTowardsExpression(ExpressionType expression) {
    if (!CanRun()) return;
    StartCoroutine(PlayKeys(SequenceOf(expression).keys));
}

void ExpressionManager::Expression() {
    BlendTowardsExpression(expressionType);
}

void ExpressionManager::LipSync(float duration) {
    if (!CanRun()) return;
    StartCoroutine(LipMovement(duration));
}

// Takes the keys by value because the coroutine runs across many frames. Keys play one after
// another, each ramp starting from the weight its shape has at that moment, so there is no jump.
Coroutine ExpressionManager::PlayKeys(std::vector<BlendShapeKey> keys) {
    for (const BlendShapeKey& key : keys) {
        float from = skinnedMeshRenderer
                         ? skinnedMeshRenderer->GetBlendShapeWeight(key.blendShapeIndex)
                         : 0.0f;
        Task<void> step = RampWeights(skinnedMeshRenderer, {key.blendShapeIndex}, from,
                                      key.targetWeight, key.duration);
        co_await step;
    }
}

Coroutine ExpressionManager::LipMovement(float duration) {
    // A step of zero or less would never bring the timer to duration, and an empty list has no
    // index to pick.
    if (mouthBlendShapeIndices.empty() || lipsyncSpeed <= 0.0f) co_return;
    int open = -1;
    for (float timer = 0.0f; timer < duration; timer += lipsyncSpeed) {
        // Closes the previous shape first, so this loop holds one mouth shape open at a time.
        if (open >= 0 && skinnedMeshRenderer) skinnedMeshRenderer->SetBlendShapeWeight(open, 0.0f);
        open = mouthBlendShapeIndices[Random::Range(
            0, static_cast<int>(mouthBlendShapeIndices.size()))];
        if (skinnedMeshRenderer)
            skinnedMeshRenderer->SetBlendShapeWeight(open, Random::Range(30.0f, 100.0f));
        co_await WaitForSeconds(lipsyncSpeed);
    }
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetBlendShapeWeight(open, 0.0f);
}
