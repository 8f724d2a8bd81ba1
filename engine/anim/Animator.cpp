/*
 * Each frame LateUpdate runs Update, which starts pose_ from the bind pose, lets the controller
 * overwrite it and then writes the result to the bone transforms. Parameters are kept as floats
 * whatever their type, set by game code and read back by the controller while it evaluates. The
 * bones, their bind poses and the current pose share one index, the order of the controller's
 * BoneNames, so they must be rebuilt together. Setting a controller drops them, and the next Awake
 * or Update binds again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

Animator::Animator(std::unique_ptr<AnimatorController> controller) {
    setController(std::move(controller));
}

Animator::Animator(const Animator& other)
    : Behaviour(other),
      applyPose(other.applyPose),
      speed(other.speed),
      controller_(other.controller_ ? other.controller_->Clone() : nullptr),
      parameters_(other.parameters_),
      layerNames_(other.layerNames_),
      layerWeights_(other.layerWeights_),
      bones_(other.bones_),
      boneNames_(other.boneNames_),
      bindPose_(other.bindPose_),
      pose_(other.pose_),
      bound_(other.bound_) {}

Animator::~Animator() = default;

void Animator::setController(std::unique_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    parameters_.clear();
    layerNames_.clear();
    layerWeights_.clear();
    bones_.clear();
    bindPose_.clear();
    pose_.clear();
    bound_ = false;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->Parameters())
        parameters_.push_back({p.name, p.type, p.defaultValue, p.defaultValue});
    layerNames_ = controller_->LayerNames();
    // The base layer starts at full weight and the rest at none until SetLayerWeight raises them,
    // so three layers start as 1, 0, 0.
    for (size_t i = 0; i < layerNames_.size(); ++i)
        layerWeights_.push_back(i == 0 ? 1.0f : 0.0f);
    boneNames_ = controller_->BoneNames();
}

// [SECTION] parameters

Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) {
    // as_const picks the const overload, which does the search; without it this call would recurse
    // into itself.
    return const_cast<Parameter*>(std::as_const(*this).Find(name, type));
}

const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    // The type is part of the match, so asking for a Float under a name declared as Bool finds
    // nothing and counts as missing.
    for (const Parameter& p : parameters_) {
        if (p.name == name && p.type == type) return &p;
    }
    // A name is logged once per Animator, since callers may ask every frame. The list is mutable
    // so that the const getters can record it too.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warning("Animator on '{}': parameter '{}' does not exist", gameObject().name, name);
    }
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Bool);
    return p != nullptr && p->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Float)) p->value = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Float);
    return p != nullptr ? p->value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    // Held as a float, so whole numbers are exact only up to 16,777,216 either side of zero.
    if (Parameter* p = Find(name, AnimatorParameterType::Int)) p->value = float(value);
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Int);
    return p != nullptr ? int(p->value) : 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger)) p->value = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger)) p->value = 0.0f;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    Parameter* p = Find(name, AnimatorParameterType::Trigger);
    if (p == nullptr || p->value == 0.0f) return false;
    // Clearing on read lets one SetTrigger start one gesture; several sets before the read count
    // as one.
    p->value = 0.0f;
    return true;
}

bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(parameters_.begin(), parameters_.end(),
                       [&](const Parameter& p) { return p.name == name; });
}

void Animator::ResetParameters() {
    for (Parameter& p : parameters_)
        p.value = p.defaultValue;
}

// [SECTION] layers

std::string Animator::GetLayerName(int layer) const {
    return layer >= 0 && layer < layerCount() ? layerNames_[layer] : std::string();
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < layerCount(); ++i) {
        if (layerNames_[i] == name) return i;
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layerWeights_[layer] : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Warning("Animator on '{}': no layer {}", gameObject().name, layer);
        return;
    }
    layerWeights_[layer] = Mathf::Clamp01(weight);
}

// [SECTION] bones and evaluation

void Animator::Bind() {
    // On a second bind the transforms may already hold an animated pose. A bone found again at the
    // same index therefore keeps its known bind pose, as reading it afresh would make the animated
    // pose the new rest pose. A different bone takes its transform as it stands.
    std::vector<BonePose> known = bindPose_;
    std::vector<Ref<Transform>> before = bones_;
    bones_.assign(boneNames_.size(), nullptr);
    bindPose_.assign(boneNames_.size(), BonePose{});
    for (size_t i = 0; i < boneNames_.size(); ++i) {
        Transform* found = transform().FindDeep(boneNames_[i]);
        // A missing bone keeps its slot, with a null reference and a default pose, so the indices
        // after it still match the controller's.
        if (found == nullptr) continue;
        bones_[i] = found;
        bool sameBone = i < before.size() && i < known.size() && before[i] == found;
        bindPose_[i] =
            sameBone ? known[i] : BonePose{found->localPosition(), found->localRotation()};
    }
    pose_ = bindPose_;
    bound_ = true;
}

Transform* Animator::bone(int index) const {
    return index >= 0 && index < boneCount() ? bones_[index].get() : nullptr;
}

int Animator::BoneIndex(const Transform& target) const {
    for (int i = 0; i < boneCount(); ++i) {
        if (bones_[i] == &target) return i;
    }
    return -1;
}

void Animator::Rebind() {
    Bind();
    for (size_t i = 0; i < bones_.size(); ++i) {
        // Written whatever applyPose says, unlike in Update.
        if (Transform* t = bones_[i].get())
            t->SetLocalPositionAndRotation(bindPose_[i].localPosition, bindPose_[i].localRotation);
    }
    ResetParameters();
    if (controller_) controller_->Reset();
}

void Animator::Update(float deltaTime) {
    if (!controller_) return;
    if (!bound_) Bind();
    // Starting over from the bind pose keeps a controller that multiplies its rotations onto the
    // pose from piling them up frame after frame.
    pose_ = bindPose_;
    // Speed scales the time handed on: 0.02 s at speed 2 advances the controller 0.04 s, and speed
    // 0 holds it still.
    controller_->Evaluate(*this, deltaTime * speed, pose_);
    if (!applyPose) return;
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (Transform* t = bones_[i].get())
            t->SetLocalPositionAndRotation(pose_[i].localPosition, pose_[i].localRotation);
    }
}

void Animator::Awake() {
    if (controller_ && !bound_) Bind();
}

void Animator::LateUpdate() {
    // The enabled check belongs to this path alone; a direct Update(deltaTime) poses a disabled
    // Animator as well.
    if (enabled()) Update(Time::deltaTime());
}

}  // namespace engine
