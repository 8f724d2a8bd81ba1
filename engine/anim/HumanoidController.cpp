/*
 * Computes a visitor's pose from sine waves and a few timers rather than from stored clips.
 * Evaluate first advances the clock, the measured speed, the blend weights and the punch timer. It
 * then starts from the idle pose and blends walking, burning, electrocution and punching over it,
 * in that order, so a later pose covers an earlier one as its weight nears 1. The result is a set
 * of offsets from the bind pose, applied to the incoming pose at the end. The pose methods only
 * read state, so the updates must run before them.
 */
#include "engine/anim/HumanoidController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kTau = 2.0f * Mathf::PI;
// One full walk cycle (two steps) covers this many metres.
constexpr float kStrideLength = 1.3f;
// Moves longer than this in one frame are placements, not walking.
constexpr float kTeleportDistance = 0.75f;

// The step is limited by time, not by frame: at a rate of 5 and a dt of 0.02 the value moves at
// most 0.1.
float Approach(float current, float target, float ratePerSecond, float dt) {
    return Mathf::MoveTowards(current, target, ratePerSecond * dt);
}

// A triangle that rises from 0 at start to 1 at peak and falls back to 0 at end, given start <
// peak < end. With 0, 0.2 and 0.5, both t = 0.1 and t = 0.35 give 0.5.
float Bump(float t, float start, float peak, float end) {
    if (t <= start || t >= end) return 0.0f;
    return t < peak ? (t - start) / (peak - start) : 1.0f - (t - peak) / (end - peak);
}

// The range test relies on the enum keeping both arms together, from LeftUpperArm to RightHand.
// Hips is left out, so the punching layer does not disturb the legs.
bool IsUpperBody(HumanBone bone) {
    return bone == HumanBone::Spine || bone == HumanBone::Chest || bone == HumanBone::Head ||
           (Index(bone) >= Index(HumanBone::LeftUpperArm) &&
            Index(bone) <= Index(HumanBone::RightHand));
}

}  // namespace

// Copies the running state too, so the clone continues at the same phase, weights and timers.
std::unique_ptr<AnimatorController> HumanoidController::Clone() const {
    return std::make_unique<HumanoidController>(*this);
}

std::vector<AnimatorParameter> HumanoidController::Parameters() const {
    using T = AnimatorParameterType;
    using P = BodyParameter;
    return {{std::string(P::Burn), T::Bool},
            {std::string(P::Electrocute), T::Bool},
            {std::string(P::Punch), T::Trigger},
            {std::string(P::PunchDirection), T::Bool}};
}

std::vector<std::string> HumanoidController::LayerNames() const {
    return {"Base", "Punching"};
}

// Enum order, which Evaluate relies on when it treats pose[i] as bone i.
std::vector<std::string> HumanoidController::BoneNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < kHumanBoneCount; ++i)
        names.emplace_back(HumanBoneName(static_cast<HumanBone>(i)));
    return names;
}

// Also forgets the last position, so the next frame only records where the body is and the
// distance moved before the reset does not count as speed.
void HumanoidController::Reset() {
    *this = HumanoidController();
}

void HumanoidController::MeasureSpeed(const Animator& animator, float dt) {
    Vector3 position = animator.transform().position();
    // The first call has nothing to compare with, and a dt of 0 would divide by zero. Both cases
    // still record the position below.
    if (hasLastPosition_ && dt > 0.0f) {
        Vector3 moved = position - lastPosition_;
        // Only horizontal movement counts, so falling or being lifted does not start the walk.
        moved.y = 0.0f;
        float distance = moved.magnitude();
        float sample = distance < kTeleportDistance ? distance / dt : 0.0f;
        // Exponential smoothing that hardly depends on the frame rate: at 60 frames a second about
        // 12% of the gap closes per frame. A placement samples 0, so the speed eases down instead
        // of spiking.
        speed_ = Mathf::Lerp(speed_, sample, 1.0f - std::exp(-8.0f * dt));
    }
    lastPosition_ = position;
    hasLastPosition_ = true;
}

HumanoidController::Offsets HumanoidController::Idle() const {
    Offsets o;
    // One breath lasts 3.5 seconds.
    float breath = std::sin(kTau * time_ / 3.5f);
    o[HumanBone::Chest] = {1.5f * breath, 0, 0};
    o[HumanBone::Head] = {-1.0f * breath, 4.0f * std::sin(time_ * 0.6f), 0};
    o[HumanBone::LeftUpperArm] = {2.0f * breath, 0, -6.0f};
    o[HumanBone::RightUpperArm] = {2.0f * breath, 0, 6.0f};
    o[HumanBone::LeftLowerArm] = {-8.0f, 0, 0};
    o[HumanBone::RightLowerArm] = {-8.0f, 0, 0};
    o.hips = {0, -0.004f * (1.0f + breath), 0};
    return o;
}

HumanoidController::Offsets HumanoidController::Walk() const {
    Offsets o;
    float s = std::sin(walkPhase_), c = std::cos(walkPhase_);
    // Legs swing forward on negative x; a knee bends most while its leg swings through.
    o[HumanBone::LeftUpperLeg] = {-25.0f * s, 0, 0};
    // Half a cycle apart from the left leg. At phase pi/2 the left leg is 25 degrees forward and
    // the right one 25 back.
    o[HumanBone::RightUpperLeg] = {25.0f * s, 0, 0};
    // The cosine is positive while this leg moves forward, so the knee peaks at 45 degrees at
    // phase 0 and keeps 5 degrees during the other half.
    o[HumanBone::LeftLowerLeg] = {5.0f + 40.0f * std::max(0.0f, c), 0, 0};
    o[HumanBone::RightLowerLeg] = {5.0f + 40.0f * std::max(0.0f, -c), 0, 0};
    // Arms swing against the legs.
    o[HumanBone::LeftUpperArm] = {20.0f * s, 0, -5.0f};
    o[HumanBone::RightUpperArm] = {-20.0f * s, 0, 5.0f};
    o[HumanBone::LeftLowerArm] = {-15.0f - 10.0f * std::max(0.0f, -s), 0, 0};
    o[HumanBone::RightLowerArm] = {-15.0f - 10.0f * std::max(0.0f, s), 0, 0};
    // The yaws of hips, spine, chest and head (6, -3, -5 and 2) add up to zero, so the head keeps
    // facing roughly ahead while the trunk twists.
    o[HumanBone::Hips] = {0, 6.0f * s, 2.0f * c};
    o[HumanBone::Spine] = {4.0f, -3.0f * s, 0};
    o[HumanBone::Chest] = {2.0f, -5.0f * s, 0};
    o[HumanBone::Head] = {-3.0f, 2.0f * s, 0};
    // Twice the leg frequency, as the hips sink once per step: 0 when the legs pass each other,
    // -0.05 when they are furthest apart.
    o.hips = {0, 0.025f * std::cos(2.0f * walkPhase_) - 0.025f, 0};
    return o;
}

HumanoidController::Offsets HumanoidController::Burning() const {
    Offsets o;
    float t = time_;
    // Arms flail above the head, the body twists and the feet stamp.
    o[HumanBone::LeftUpperArm] = {-150.0f + 25.0f * std::sin(13.0f * t), 0,
                                  -20.0f - 15.0f * std::sin(11.0f * t + 1.0f)};
    o[HumanBone::RightUpperArm] = {-150.0f + 25.0f * std::sin(13.0f * t + 2.0f), 0,
                                   20.0f + 15.0f * std::sin(11.0f * t + 3.0f)};
    o[HumanBone::LeftLowerArm] = {-40.0f + 30.0f * std::sin(17.0f * t), 0, 0};
    o[HumanBone::RightLowerArm] = {-40.0f + 30.0f * std::sin(17.0f * t + 1.5f), 0, 0};
    o[HumanBone::Spine] = {6.0f, 15.0f * std::sin(7.0f * t), 0};
    o[HumanBone::Chest] = {4.0f, 10.0f * std::sin(7.0f * t + 0.5f), 0};
    o[HumanBone::Head] = {-10.0f, 20.0f * std::sin(9.0f * t), 0};
    // Each leg takes one half of the same sine, so one foot is down while the other is raised.
    float left = std::max(0.0f, std::sin(8.0f * t)), right = std::max(0.0f, -std::sin(8.0f * t));
    o[HumanBone::LeftUpperLeg] = {-35.0f * left, 0, 0};
    o[HumanBone::RightUpperLeg] = {-35.0f * right, 0, 0};
    o[HumanBone::LeftLowerLeg] = {50.0f * left, 0, 0};
    o[HumanBone::RightLowerLeg] = {50.0f * right, 0, 0};
    o.hips = {0, -0.04f + 0.02f * std::fabs(std::sin(8.0f * t)), 0};
    return o;
}

HumanoidController::Offsets HumanoidController::Electrocuted() const {
    Offsets o;
    // Stiff, spread limbs and a fast tremor in every joint.
    for (int i = 0; i < kHumanBoneCount; ++i) {
        // A different phase per bone keeps the joints from shaking in unison.
        float phase = 1.7f * float(i);
        o.euler[i] = {6.0f * std::sin(53.0f * time_ + phase),
                      5.0f * std::sin(47.0f * time_ + phase),
                      6.0f * std::sin(59.0f * time_ + phase)};
    }
    // Added to the tremor rather than replacing it, so the left arm's z shakes between -76 and
    // -64.
    o[HumanBone::LeftUpperArm] += {-20.0f, 0, -70.0f};
    o[HumanBone::RightUpperArm] += {-20.0f, 0, 70.0f};
    o[HumanBone::LeftLowerArm] += {-25.0f, 0, 0};
    o[HumanBone::RightLowerArm] += {-25.0f, 0, 0};
    o[HumanBone::Head] += {-20.0f, 0, 0};
    o[HumanBone::LeftUpperLeg] += {0, 0, -8.0f};
    o[HumanBone::RightUpperLeg] += {0, 0, 8.0f};
    o.hips = {0, 0.01f * std::sin(61.0f * time_), 0};
    return o;
}

HumanoidController::Offsets HumanoidController::Punching() const {
    Offsets o;
    // Guard: fists up in front of the face.
    o[HumanBone::Chest] = {5.0f, 0, 0};
    o[HumanBone::LeftUpperArm] = {-55.0f, 0, 15.0f};
    o[HumanBone::RightUpperArm] = {-55.0f, 0, -15.0f};
    o[HumanBone::LeftLowerArm] = {-100.0f, 0, 0};
    o[HumanBone::RightLowerArm] = {-100.0f, 0, 0};
    if (punchTime_ >= 0.0f) {
        // The fist is fully out after 0.2 s and takes the remaining 0.3 s to return to the guard.
        float reach = Bump(punchTime_, 0.0f, 0.2f, kPunchDuration);
        HumanBone upper = punchRight_ ? HumanBone::RightUpperArm : HumanBone::LeftUpperArm;
        HumanBone lower = punchRight_ ? HumanBone::RightLowerArm : HumanBone::LeftLowerArm;
        o[upper].x = Mathf::Lerp(-55.0f, -90.0f, reach);
        // The guard's inward tilt fades out as the arm extends, so the blow goes straight ahead.
        o[upper].z *= 1.0f - reach;
        o[lower].x = Mathf::Lerp(-100.0f, -5.0f, reach);
        // The punching shoulder comes forward.
        o[HumanBone::Chest].y = (punchRight_ ? -20.0f : 20.0f) * reach;
        o[HumanBone::Spine].y = (punchRight_ ? -10.0f : 10.0f) * reach;
    }
    return o;
}

// Mixes angles bone by bone. A bone that the pose leaves at zero is pulled towards zero too, so
// the punching layer at full weight stills the idle head movement. The weight is not clamped here.
void HumanoidController::Blend(Offsets& into, const Offsets& pose, float weight,
                               bool upperBodyOnly) {
    if (weight <= 0.0f) return;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        if (upperBodyOnly && !IsUpperBody(static_cast<HumanBone>(i))) continue;
        into.euler[i] = Vector3::LerpUnclamped(into.euler[i], pose.euler[i], weight);
    }
    if (!upperBodyOnly) into.hips = Vector3::LerpUnclamped(into.hips, pose.hips, weight);
}

void HumanoidController::Evaluate(Animator& animator, float dt, std::vector<BonePose>& pose) {
    time_ += dt;
    MeasureSpeed(animator, dt);
    // Still below 0.05 m/s and a full walk from 0.65 m/s; 0.35 m/s gives half. The dead zone keeps
    // small jitter from moving the legs.
    float walkTarget = Mathf::Clamp01((speed_ - 0.05f) / 0.6f);
    walkWeight_ = Approach(walkWeight_, walkTarget, 4.0f, dt);
    // Driven by distance, not time, so the steps match the ground covered: 1.3 m/s gives one cycle
    // a second. The wrap keeps the phase below one turn.
    walkPhase_ = std::fmod(walkPhase_ + dt * speed_ / kStrideLength * kTau, kTau);
    burnWeight_ =
        Approach(burnWeight_, animator.GetBool(BodyParameter::Burn) ? 1.0f : 0.0f, 5.0f, dt);
    electroWeight_ = Approach(electroWeight_,
                              animator.GetBool(BodyParameter::Electrocute) ? 1.0f : 0.0f, 8.0f, dt);
    if (animator.ConsumeTrigger(BodyParameter::Punch)) {
        punchTime_ = 0.0f;
        // Read only at the trigger, so changing the bool in mid-punch does not switch arms. A new
        // trigger during a punch restarts it.
        punchRight_ = animator.GetBool(BodyParameter::PunchDirection);
    } else if (punchTime_ >= 0.0f) {
        punchTime_ += dt;
        // A negative time means that no punch is running.
        if (punchTime_ >= kPunchDuration) punchTime_ = -1.0f;
    }

    Offsets offsets = Idle();
    Blend(offsets, Walk(), walkWeight_, false);
    Blend(offsets, Burning(), burnWeight_, false);
    Blend(offsets, Electrocuted(), electroWeight_, false);
    Blend(offsets, Punching(), animator.GetLayerWeight(BodyParameter::PunchingLayer), true);

    for (int i = 0; i < kHumanBoneCount && i < int(pose.size()); ++i) {
        // Multiplied onto the rotation passed in, so the caller must supply the bind pose on each
        // call; otherwise the offsets would pile up.
        pose[i].localRotation = pose[i].localRotation * Quaternion::Euler(offsets.euler[i]);
    }
    if (!pose.empty()) pose[Index(HumanBone::Hips)].localPosition += offsets.hips;
}

}  // namespace engine
