/*
 * Changes blend-shape weights over time. RampWeights writes one linear step per frame, and
 * BlinkForever chains a closing and an opening ramp with pauses between them, without end.
 */
#include "game/visitors/FaceWeights.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

void SetAll(const Ref<SkinnedMeshRenderer>& face, const std::vector<int>& indices, float weight) {
    if (!face) return;
    for (int index : indices)
        face->SetBlendShapeWeight(index, weight);
}

}  // namespace

Task<void> RampWeights(Ref<SkinnedMeshRenderer> face, std::vector<int> indices, float from,
                       float to, float duration) {
    // From 0 to 100 over 0.05 s, the weight at 0.02 s is 40. A duration of zero skips the loop and
    // so the division.
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::deltaTime()) {
        SetAll(face, indices, from + (to - from) * (elapsed / duration));
        co_await NextFrame();
    }
    // The last step in the loop falls short of the end value.
    SetAll(face, indices, to);
}

Coroutine BlinkForever(Ref<SkinnedMeshRenderer> face, BlinkTiming timing) {
    std::vector<int> eyes{timing.leftEye, timing.rightEye};
    for (;;) {
        co_await WaitForSeconds(Random::Range(timing.minInterval, timing.maxInterval));
        Task<void> close = RampWeights(face, eyes, 0.0f, 100.0f, timing.speed);
        co_await close;
        co_await WaitForSeconds(timing.hold);
        Task<void> open = RampWeights(face, eyes, 100.0f, 0.0f, timing.speed);
        co_await open;
    }
}
