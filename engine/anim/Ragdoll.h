#pragma once

#include <array>
#include <vector>

#include "engine/anim/HumanBone.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class Animator;
class Joint;
class RagdollBone;
class Rigidbody;
class Transform;

enum class RagdollMode {
    Animated,   // the bones are kinematic and follow the animated pose
    Falling,    // the bones are dynamic, held together by their joints
    GettingUp,  // after lying still: blends from where it lies back to the animated pose
};

// The active ragdoll of a humanoid body. It owns the bone bodies under its object (found through
// their RagdollBone handlers): kinematic while animated, dynamic while falling. After lying still
// it gets up by itself, on the spot where it lies: its own object is moved there; one that never
// comes to rest gets up all the same after a while.
class Ragdoll : public Behaviour {
public:
    float stillSpeed = 0.25f;      // bones slower than this (m/s) count as lying still
    float lieStillTime = 1.0f;     // seconds of lying still before getting up
    float minimumFallTime = 1.0f;  // seconds down at least
    // Seconds down at most: a bone that keeps stirring where it lies (a contact that never
    // settles) must not keep the body down for ever.
    float maximumFallTime = 10.0f;
    float getUpDuration = 1.0f;  // seconds of the blend back to the animated pose

    Event<> fell;
    Event<> gettingUp;
    Event<> stoodUp;

    RagdollMode mode() const { return mode_; }
    void SwitchToFalling();
    // Pushes every bone body for `duration` seconds, starting `delay` seconds from now. A force
    // or acceleration acts in full on every fixed step of the duration; an impulse or velocity
    // change is shared out over those steps, so the total is what was asked.
    void AddImpactToAllBones(Vector3 velocity, float duration, ForceMode mode, float delay = 0.0f);
    void AddImpact(Rigidbody& body, Vector3 velocity, float duration, ForceMode mode,
                   float delay = 0.0f);
    // Back on its feet at once, in the animated pose, with no impact left to come: for a body
    // put away in the middle of a fall. Raises no event.
    void Recover();

    RagdollBone* bone(HumanBone which) const;
    Rigidbody* boneBody(HumanBone which) const;
    Animator* animator() const;

    // Finds the bone handlers below again (the builder calls it after adding them).
    void RefreshBones();

    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct Impact {
        Ref<Rigidbody> body;
        Vector3 velocity;
        ForceMode mode;
        int delaySteps;
        int steps;
        int totalSteps;
    };
    struct BlendBone {
        Ref<Transform> bone;
        Vector3 fromPosition;
        Quaternion fromRotation;
        int animatorIndex;
        Vector3 bindPosition;
        Quaternion bindRotation;
    };

    void FindBones();
    void SetBodiesDynamic(bool dynamic);
    void ApplyImpacts();
    bool LyingStill() const;
    void BeginGettingUp();
    void MoveOwnerTo(Vector3 position, Quaternion rotation);
    void BlendTowardsAnimation(float t);

    std::array<Ref<RagdollBone>, kHumanBoneCount> bones_;
    std::array<Vector3, kHumanBoneCount> bindPositions_{};
    std::array<Quaternion, kHumanBoneCount> bindRotations_{};
    std::array<bool, kHumanBoneCount> hasBindPose_{};
    std::vector<Impact> impacts_;
    std::vector<BlendBone> blend_;
    RagdollMode mode_ = RagdollMode::Animated;
    float fallTime_ = 0.0f;
    float stillTime_ = 0.0f;
    float getUpTime_ = 0.0f;
};

}  // namespace engine
