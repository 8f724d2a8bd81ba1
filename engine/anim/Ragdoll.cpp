/*
 * Switches a jointed body between following its animation and falling under physics, then blends
 * it back. SwitchToFalling hands the bones to the simulation, FixedUpdate applies queued impacts
 * and decides when the body has lain long enough, and BeginGettingUp moves the owner and records
 * the lying pose that LateUpdate blends away. mode_ decides which of these steps run, and the
 * Animator's applyPose is off from the fall until the blend ends, so that the two do not both
 * write the bones. The bones must be found before any of this has an effect.
 */
#include "engine/anim/Ragdoll.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/RagdollBone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

struct WorldPose {
    Vector3 position;
    Quaternion rotation;
};

}  // namespace

// [SECTION] set-up

void Ragdoll::FindBones() {
    // The handlers are looked up afresh, but a bind pose is kept from the first time its bone was
    // found. A refresh in the middle of a fall therefore cannot record a fallen pose as the bind
    // pose.
    bones_.fill(nullptr);
    for (RagdollBone* handler : GetComponentsInChildren<RagdollBone>(true)) {
        // A handler further down may belong to another ragdoll, which looks after its own bones.
        if (handler->owningRagdoll() != this) continue;
        int index = Index(handler->bone);
        bones_[index] = handler;
        if (hasBindPose_[index]) continue;
        bindPositions_[index] = handler->transform().localPosition();
        bindRotations_[index] = handler->transform().localRotation();
        hasBindPose_[index] = true;
    }
}

void Ragdoll::OnEnable() {
    RefreshBones();
}

void Ragdoll::RefreshBones() {
    FindBones();
    // Each ragdoll is an assembly of its own, so that copies of one template still touch.
    int assembly = static_cast<int>(GetInstanceID());
    std::vector<Collider*> ownColliders;
    for (Collider* collider : gameObject().GetComponents<Collider>())
        ownColliders.push_back(collider);
    for (const Ref<RagdollBone>& handler : bones_) {
        if (!handler) continue;
        if (Rigidbody* body = handler->body()) body->setAssemblyId(assembly);
        // The root's own collider stands where the body stood; the bones pass through it.
        for (Collider* boneCollider : handler->gameObject().GetComponents<Collider>()) {
            for (Collider* own : ownColliders)
                Physics::IgnoreCollision(*boneCollider, *own);
        }
    }
}

RagdollBone* Ragdoll::bone(HumanBone which) const {
    return bones_[Index(which)].get();
}

Rigidbody* Ragdoll::boneBody(HumanBone which) const {
    RagdollBone* handler = bone(which);
    return handler ? handler->body() : nullptr;
}

Animator* Ragdoll::animator() const {
    return GetComponent<Animator>();
}

// [SECTION] falling

void Ragdoll::SetBodiesDynamic(bool dynamic) {
    // The joints work only while the bodies are dynamic; a kinematic bone is placed by its
    // transform and needs nothing to hold it.
    for (const Ref<RagdollBone>& handler : bones_) {
        if (!handler) continue;
        if (Rigidbody* body = handler->body()) body->setIsKinematic(!dynamic);
        if (Joint* joint = handler->GetComponent<Joint>()) joint->setEnabled(dynamic);
    }
}

// Also valid while getting up: the unfinished blend is dropped and the timers start again. A
// second call during a fall does nothing, so fell is raised once per fall, after the bodies have
// become dynamic.
void Ragdoll::SwitchToFalling() {
    if (mode_ == RagdollMode::Falling) return;
    mode_ = RagdollMode::Falling;
    fallTime_ = 0.0f;
    stillTime_ = 0.0f;
    blend_.clear();
    if (Animator* animated = animator()) animated->applyPose = false;
    SetBodiesDynamic(true);
    fell.Invoke();
}

void Ragdoll::AddImpactToAllBones(Vector3 velocity, float duration, ForceMode mode, float delay) {
    for (const Ref<RagdollBone>& handler : bones_) {
        if (!handler) continue;
        if (Rigidbody* body = handler->body()) AddImpact(*body, velocity, duration, mode, delay);
    }
}

void Ragdoll::AddImpact(Rigidbody& body, Vector3 velocity, float duration, ForceMode mode,
                        float delay) {
    // Times become whole fixed steps. With a step of 0.02 s, a duration of 0.1 s gives 5 steps and
    // a delay of 0.06 s gives 3; a duration of 0 still gives one step, so a push is not lost.
    float step = Time::fixedDeltaTime();
    int steps = std::max(1, Mathf::RoundToInt(duration / step));
    int delaySteps = std::max(0, Mathf::RoundToInt(delay / step));
    impacts_.push_back({Ref<Rigidbody>(body), velocity, mode, delaySteps, steps, steps});
}

void Ragdoll::ApplyImpacts() {
    for (Impact& impact : impacts_) {
        if (impact.delaySteps > 0) {
            --impact.delaySteps;
            continue;
        }
        // The body may have been destroyed since the impact was queued; such entries are dropped
        // below.
        if (!impact.body || impact.steps <= 0) continue;
        bool instant =
            impact.mode == ForceMode::Impulse || impact.mode == ForceMode::VelocityChange;
        // A velocity change of 10 over 5 steps adds 2 on each step, while a force of 10 acts as 10
        // on each of them.
        Vector3 amount = instant ? impact.velocity / float(impact.totalSteps) : impact.velocity;
        impact.body->AddForce(amount, impact.mode);
        --impact.steps;
    }
    std::erase_if(impacts_, [](const Impact& impact) { return !impact.body || impact.steps <= 0; });
}

// One moving bone is enough to say no. Missing bones, bones without a body and sleeping bodies
// count as still.
bool Ragdoll::LyingStill() const {
    for (const Ref<RagdollBone>& handler : bones_) {
        Rigidbody* body = handler ? handler->body() : nullptr;
        if (body == nullptr || body->IsSleeping()) continue;
        if (body->velocity().magnitude() > stillSpeed) return false;
    }
    return true;
}

void Ragdoll::FixedUpdate() {
    // Impacts run down in each mode, so a delay keeps counting even before the fall starts.
    ApplyImpacts();
    if (mode_ != RagdollMode::Falling) return;
    float step = Time::fixedDeltaTime();
    fallTime_ += step;
    // Any stir starts the count of still time again from zero.
    stillTime_ = LyingStill() ? stillTime_ + step : 0.0f;
    bool rested = fallTime_ >= minimumFallTime && stillTime_ >= lieStillTime;
    // With the default times, a body that comes to rest 2 s into the fall gets up at about 3 s,
    // and one that never rests at about 10 s. Impacts still queued hold back both cases, so a
    // delayed push does not hit a body already getting up.
    if ((rested || fallTime_ >= maximumFallTime) && impacts_.empty()) BeginGettingUp();
}

// [SECTION] getting up

void Ragdoll::Recover() {
    // Pending impacts are dropped even when the body is already animated, since they could
    // otherwise push it later.
    impacts_.clear();
    blend_.clear();
    if (mode_ == RagdollMode::Animated) return;
    // The bodies turn kinematic before the bones are set to the bind pose, so the simulation does
    // not pull them away again.
    SetBodiesDynamic(false);
    for (int i = 0; i < kHumanBoneCount; ++i) {
        if (bones_[i] && hasBindPose_[i])
            bones_[i]->transform().SetLocalPositionAndRotation(bindPositions_[i],
                                                               bindRotations_[i]);
    }
    mode_ = RagdollMode::Animated;
    if (Animator* animated = animator()) animated->applyPose = true;
}

void Ragdoll::MoveOwnerTo(Vector3 position, Quaternion rotation) {
    // An owner with a physics body is moved through that body, and its velocities are cleared so
    // that it does not slide or spin on from the new spot.
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->setPosition(position);
        body->setRotation(rotation);
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
    } else {
        transform().SetPositionAndRotation(position, rotation);
    }
}

void Ragdoll::BeginGettingUp() {
    RagdollBone* hips = bone(HumanBone::Hips);
    if (hips == nullptr) return;
    // World poses are taken before the owner moves, because the bones hang below it and would be
    // carried along.
    std::array<WorldPose, kHumanBoneCount> lying;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        if (bones_[i])
            lying[i] = {bones_[i]->transform().position(), bones_[i]->transform().rotation()};
    }
    // Stand up where the hips lie, facing the way a person lying so would get up: towards the
    // head when face down, towards the feet when on the back.
    Transform& hipsTransform = hips->transform();
    // The hips' up axis points along the spine. Face down with up at (0, 0, 1), the body faces (0,
    // 0, 1); on its back it faces (0, 0, -1). If the hips are nearly upright the flattened axis is
    // too short to give a direction, and the owner's present facing stays.
    Vector3 along = hipsTransform.up();
    along.y = 0.0f;
    Vector3 facing = transform().forward();
    if (along.sqrMagnitude() > 1e-4f) facing = hipsTransform.forward().y < 0.0f ? along : -along;
    Vector3 spot = hipsTransform.position();
    // The owner keeps its own height; the hips lie at a different one.
    spot.y = transform().position().y;
    MoveOwnerTo(spot, Quaternion::LookRotation(facing.normalized()));
    SetBodiesDynamic(false);

    Animator* animated = animator();
    blend_.clear();
    for (int i = 0; i < kHumanBoneCount; ++i) {
        RagdollBone* handler = bones_[i].get();
        if (handler == nullptr) continue;
        Transform& t = handler->transform();
        HumanBone parentBone = HumanBoneParent(static_cast<HumanBone>(i));
        // A bone with a recorded human parent is measured against that parent's lying pose. The
        // topmost bone, or one whose parent bone is missing, is measured against its transform
        // parent, which has moved with the owner.
        WorldPose parent = parentBone == HumanBone::Count || !bones_[Index(parentBone)]
                               ? WorldPose{t.parent()->position(), t.parent()->rotation()}
                               : lying[Index(parentBone)];
        // Turns a world pose into one relative to the parent. For a parent at (0, 1, 0) turned 90
        // degrees about Y, a bone at (1, 1, 0) gets the local position (0, 0, 1).
        Quaternion inverse = Quaternion::Inverse(parent.rotation);
        BlendBone entry{&t,
                        inverse * (lying[i].position - parent.position),
                        inverse * lying[i].rotation,
                        animated ? animated->BoneIndex(t) : -1,
                        bindPositions_[i],
                        bindRotations_[i]};
        // Puts the bone back where it lay, so that moving the owner does not show as a jump.
        t.SetLocalPositionAndRotation(entry.fromPosition, entry.fromRotation);
        blend_.push_back(entry);
    }
    mode_ = RagdollMode::GettingUp;
    getUpTime_ = 0.0f;
    gettingUp.Invoke();
}

// The animator's pose is read anew on each call, so the blend follows a moving animation. Bones
// the animator does not know, or all bones when there is no animator, go to their bind pose
// instead.
void Ragdoll::BlendTowardsAnimation(float t) {
    Animator* animated = animator();
    for (const BlendBone& entry : blend_) {
        Transform* bone = entry.bone.get();
        if (bone == nullptr) continue;
        Vector3 position = entry.bindPosition;
        Quaternion rotation = entry.bindRotation;
        if (animated != nullptr && entry.animatorIndex >= 0 &&
            entry.animatorIndex < int(animated->pose().size())) {
            position = animated->pose()[entry.animatorIndex].localPosition;
            rotation = animated->pose()[entry.animatorIndex].localRotation;
        }
        bone->SetLocalPositionAndRotation(Vector3::Lerp(entry.fromPosition, position, t),
                                          Quaternion::Slerp(entry.fromRotation, rotation, t));
    }
}

void Ragdoll::LateUpdate() {
    if (mode_ != RagdollMode::GettingUp) return;
    getUpTime_ += Time::deltaTime();
    // The blend starts and ends gently: a quarter of the way through the time, t is about 0.16.
    // The lower bound keeps a getUpDuration of 0 from dividing by zero.
    float t = Mathf::SmoothStep(0.0f, 1.0f, getUpTime_ / std::max(getUpDuration, 1e-3f));
    BlendTowardsAnimation(t);
    if (t < 1.0f) return;
    // The state is complete before stoodUp is raised, so a listener may call SwitchToFalling at
    // once without its changes being overwritten here.
    mode_ = RagdollMode::Animated;
    blend_.clear();
    if (Animator* animated = animator()) animated->applyPose = true;
    stoodUp.Invoke();
}

}  // namespace engine
