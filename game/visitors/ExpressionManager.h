#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/visitors/BlendShapesSequence.h"
#include "game/visitors/ExpressionType.h"

// A simpler face controller built from keyed sequences: blinking, expressions and a mouth
// flutter. Acts only where a scene places it.
class ExpressionManager : public engine::Behaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    BlendShapesSequence neutralExpression;
    BlendShapesSequence happyExpression;
    BlendShapesSequence sadExpression;
    BlendShapesSequence angerExpression;
    std::vector<int> mouthBlendShapeIndices;
    float lipsyncSpeed = 0.1f;
    int leftEyeBlendShapeIndex = 0;
    int rightEyeBlendShapeIndex = 1;
    float blinkSpeed = 0.05f;
    float blinkHoldTime = 0.05f;
    float minBlinkInterval = 2.0f;
    float maxBlinkInterval = 6.0f;
    ExpressionType expressionType = ExpressionType::Neutral;

    // Blinking runs whenever the face is active, so a pooled face blinks again when reused.
    void OnEnable() override;

    void BlendTowardsExpression(ExpressionType expression);
    void Expression();
    void LipSync(float duration);

private:
    const BlendShapesSequence& SequenceOf(ExpressionType expression) const;
    engine::Coroutine PlayKeys(std::vector<BlendShapeKey> keys);
    engine::Coroutine LipMovement(float duration);
    bool CanRun() const;
};
