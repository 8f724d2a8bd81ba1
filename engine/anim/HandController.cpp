/*
 * Evaluate turns two held states, grab and punch, and two one-shot gestures, throw and scan, into
 * one forearm rotation and one curl shared by the finger bones. The blend amounts and gesture
 * times last between calls, while the rotations are worked out anew and multiplied onto the
 * incoming pose.
 */
#include "engine/anim/HandController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {

constexpr float kOpenCurl = 10.0f;
constexpr float kFullCurl = 95.0f;

// A triangle that rises from 0 at start to 1 at peak and falls to 0 at end: t = 0.25 with 0.22,
// 0.3, 0.5 gives 0.03 / 0.08 = 0.375.
float Bump(float t, float start, float peak, float end) {
    if (t <= start || t >= end) return 0.0f;
    return t < peak ? (t - start) / (peak - start) : 1.0f - (t - peak) / (end - peak);
}

// Advances a one-shot gesture; -1 means none runs.
void Advance(float& time, float duration, float dt) {
    if (time < 0.0f) return;
    time += dt;
    if (time >= duration) time = -1.0f;
}

}  // namespace

std::unique_ptr<AnimatorController> HandController::Clone() const {
    return std::make_unique<HandController>(*this);
}

std::vector<AnimatorParameter> HandController::Parameters() const {
    using T = AnimatorParameterType;
    using P = HandParameter;
    return {{std::string(P::Grab), T::Bool},
            {std::string(P::Punch), T::Bool},
            {std::string(P::Throw), T::Trigger},
            {std::string(P::Scan), T::Trigger}};
}

std::vector<std::string> HandController::LayerNames() const {
    return {"Base"};
}

std::vector<std::string> HandController::BoneNames() const {
    // The forearm must come first, as Evaluate writes it at index 0 and finger i at i + 1.
    std::vector<std::string> names{"Forearm"};
    for (const char* finger : HandRig::kFingerNames)
        names.emplace_back(finger);
    return names;
}

void HandController::Reset() {
    *this = HandController(side_);
}

void HandController::Evaluate(Animator& animator, float dt, std::vector<BonePose>& pose) {
    // At ten units a second, a full change between open and grabbing takes a tenth of a second.
    grab_ =
        Mathf::MoveTowards(grab_, animator.GetBool(HandParameter::Grab) ? 1.0f : 0.0f, dt * 10.0f);
    fist_ =
        Mathf::MoveTowards(fist_, animator.GetBool(HandParameter::Punch) ? 1.0f : 0.0f, dt * 10.0f);
    // A new trigger restarts the throw even when one is running, and its first frame shows time 0.
    if (animator.ConsumeTrigger(HandParameter::Throw)) {
        throwTime_ = 0.0f;
    } else {
        Advance(throwTime_, kThrowDuration, dt);
    }
    if (animator.ConsumeTrigger(HandParameter::Scan)) {
        scanTime_ = 0.0f;
    } else {
        Advance(scanTime_, kScanDuration, dt);
    }

    float mirror = side_ == HandSide::Left ? -1.0f : 1.0f;
    Vector3 forearm{-12.0f * fist_, 6.0f * fist_ * mirror, 0};
    float release = 0.0f;
    if (throwTime_ >= 0.0f) {
        float t = throwTime_;
        // The two bumps overlap so the wind-up blends into the swing: at 0.25 s they give 17.5 -
        // 20.8, about -3.3 degrees. The fingers open most at 0.3 s, just before the swing peaks at
        // 0.32 s.
        forearm.x +=
            35.0f * Bump(t, 0.0f, 0.2f, 0.3f) - 50.0f * Bump(t, 0.2f, 0.32f, kThrowDuration);
        release = Bump(t, 0.22f, 0.3f, 0.5f);
    }
    if (scanTime_ >= 0.0f) {
        float u = scanTime_ / kScanDuration;
        // The pitch swings one way and then the other while the sideways turn goes out and back
        // once; halfway through, they are 0 and 15 degrees. Both end at 0, so the gesture stops
        // without a jump.
        forearm.x += 20.0f * std::sin(2.0f * Mathf::PI * u);
        forearm.y += 15.0f * std::sin(Mathf::PI * u) * mirror;
    }
    // A grab alone curls to 0.55, or 56.75 degrees, and a fist overrides it up to 1. A full
    // release opens the hand whatever is held.
    curl_ = Mathf::Clamp01(Mathf::Lerp(0.55f * grab_, 1.0f, fist_) * (1.0f - release));
    float angle = Mathf::Lerp(kOpenCurl, kFullCurl, curl_);

    if (pose.empty()) return;
    pose[0].localRotation = pose[0].localRotation * Quaternion::Euler(forearm);
    for (int i = 0; i < HandRig::kFingerBones && i + 1 < int(pose.size()); ++i) {
        bool thumb = i < 2;
        // Fingers curl down about x; the thumb folds across the palm instead.
        Vector3 euler =
            thumb ? Vector3{angle * 0.4f, -angle * 0.5f * mirror, 0} : Vector3{angle, 0, 0};
        pose[i + 1].localRotation = pose[i + 1].localRotation * Quaternion::Euler(euler);
    }
}

}  // namespace engine
