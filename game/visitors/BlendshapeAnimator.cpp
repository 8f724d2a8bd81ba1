/*
 * Moves a face by writing blend shape weights from coroutines: a blink started on enable, an
 * expression and a lip movement. Expression and lips each keep their own handle, so a new request
 * replaces the running one of its kind and leaves the other going. All of them write to the same
 * renderer, so where an expression and a lip clip share an index, the latest write stands.
 */
#include "game/visitors/BlendshapeAnimator.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/visitors/FaceWeights.h"

using namespace engine;

void BlendshapeAnimator::OnEnable() {
    StartCoroutine(BlinkForever(skinnedMeshRenderer,
                                {leftEyeBlendShapeIndex, rightEyeBlendShapeIndex, blinkSpeed,
                                 blinkHoldTime, minBlinkInterval, maxBlinkInterval}));
}

// Timed work belongs to the face's object: an inactive face keeps its pose.
bool BlendshapeAnimator::CanRun() const {
    return gameObject().activeInHierarchy();
}

// [SECTION] expressions

void BlendshapeAnimator::PlayExpression(const std::string& clipName) {
    auto clip = std::find_if(expressionClips.begin(), expressionClips.end(),
                             [&](const BlendshapeClip& each) { return each.name == clipName; });
    // Checked before the stop, so an unknown name leaves the current expression running.
    if (clip == expressionClips.end() || !CanRun()) return;
    StopCoroutine(expressionRoutine);
    expressionRoutine = StartCoroutine(ExpressionTransition(*clip));
}

void BlendshapeAnimator::Expression() {
    PlayExpression(expressionType);
}

// The clip is taken by value because the coroutine outlives the call and must not depend on the
// list it came from.
Coroutine BlendshapeAnimator::ExpressionTransition(BlendshapeClip clip) {
    // Starting from the present weights lets a new expression take over smoothly from one cut off
    // midway. An index listed twice is recorded once.
    std::map<int, float> recorded;
    for (const BlendshapeTarget& target : clip.targets)
        recorded.emplace(target.index, Weight(target.index));
    // From 20 to 80 over 0.5 seconds, 0.125 seconds in gives t = 0.25 and a weight of 35. A
    // transition time of zero skips the loop, and with it the division.
    for (float elapsed = 0.0f; elapsed < clip.transitionTime; elapsed += Time::deltaTime()) {
        float t = Mathf::Clamp01(elapsed / clip.transitionTime);
        for (const BlendshapeTarget& target : clip.targets) {
            float from = recorded[target.index];
            SetWeight(target.index, from + t * (target.weight - from));
        }
        co_await NextFrame();
    }
    // The loop ends before t reaches 1, so the exact targets are set here.
    for (const BlendshapeTarget& target : clip.targets)
        SetWeight(target.index, target.weight);
}

// [SECTION] lips

void BlendshapeAnimator::PlayRandomPhonemeSequence(float duration, float interval) {
    if (!CanRun()) return;
    StopCoroutine(lipsyncRoutine);
    lipsyncRoutine = StartCoroutine(RandomLipMovement(duration, interval));
}

void BlendshapeAnimator::Talk() {
    // Two seconds at 0.1 each gives about 20 random mouth shapes.
    PlayRandomPhonemeSequence(2.0f, 0.1f);
}

void BlendshapeAnimator::PlayLipSyncSequence(std::vector<std::string> phonemeSequence,
                                             float interval) {
    if (!CanRun()) return;
    StopCoroutine(lipsyncRoutine);
    lipsyncRoutine = StartCoroutine(NamedLipMovement(std::move(phonemeSequence), interval));
}

void BlendshapeAnimator::StopLipSync() {
    StopCoroutine(lipsyncRoutine);
    lipsyncRoutine = {};
    // A stopped coroutine never reaches its own closing reset, so the mouth is returned to zero
    // here.
    ResetLipBlendshapes();
}

void BlendshapeAnimator::ResetLipBlendshapes() {
    for (const BlendshapeClip& clip : lipClips) {
        for (const BlendshapeTarget& target : clip.targets)
            SetWeight(target.index, 0.0f);
    }
}

void BlendshapeAnimator::ApplyLipClip(const BlendshapeClip& clip) {
    // Without the reset, shapes of the previous clip that this one does not list would stay on the
    // face.
    ResetLipBlendshapes();
    for (const BlendshapeTarget& target : clip.targets)
        SetWeight(target.index, target.weight);
}

Coroutine BlendshapeAnimator::RandomLipMovement(float duration, float interval) {
    // A non-positive interval would never let the timer reach the duration.
    if (interval <= 0.0f) interval = 0.1f;
    // The timer counts intervals, not measured time, so the waits' rounding to frames can make the
    // movement last longer than the duration.
    for (float timer = 0.0f; timer < duration; timer += interval) {
        if (!lipClips.empty())
            ApplyLipClip(lipClips[Random::Range(0, static_cast<int>(lipClips.size()))]);
        co_await WaitForSeconds(interval);
    }
    ResetLipBlendshapes();
}

Coroutine BlendshapeAnimator::NamedLipMovement(std::vector<std::string> phonemes, float interval) {
    for (const std::string& phoneme : phonemes) {
        auto clip = std::find_if(lipClips.begin(), lipClips.end(),
                                 [&](const BlendshapeClip& each) { return each.name == phoneme; });
        // An unknown phoneme keeps the previous mouth shape for its interval, so the later ones
        // stay in time.
        if (clip != lipClips.end()) ApplyLipClip(*clip);
        co_await WaitForSeconds(interval);
    }
    ResetLipBlendshapes();
}

// [SECTION] weights

void BlendshapeAnimator::SetWeight(int index, float weight) {
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetBlendShapeWeight(index, weight);
}

float BlendshapeAnimator::Weight(int index) const {
    // Without a renderer weights read as zero and writes are dropped, so the coroutines still run
    // to their end.
    return skinnedMeshRenderer ? skinnedMeshRenderer->GetBlendShapeWeight(index) : 0.0f;
}
