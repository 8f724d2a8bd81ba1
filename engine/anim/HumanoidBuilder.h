#pragma once

#include <array>
#include <string>

#include "engine/anim/HumanBone.h"
#include "engine/anim/HumanoidProportions.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Ragdoll;
class Transform;

// The bone objects of one humanoid body, by bone.
struct HumanoidSkeleton {
    std::array<Ref<Transform>, kHumanBoneCount> bones;
    Transform* operator[](HumanBone bone) const { return bones[Index(bone)].get(); }
};

// Builds humanoid bodies: the bone hierarchy (for renderers to hang meshes on and skinned meshes
// to bind to by name), the active ragdoll on it, and a whole walking body.
class HumanoidBuilder {
public:
    // The layer the ragdoll's bone colliders lie on ("UI").
    static constexpr int kBoneLayer = 5;

    // Bone objects named after HumanBoneName under `root`, in the bind pose.
    static HumanoidSkeleton BuildSkeleton(Transform& root, const HumanoidProportions& body = {});
    // A kinematic body, a collider on the bone layer, a joint to the parent bone (off until the
    // ragdoll falls) and a RagdollBone on every bone with a body; the Ragdoll on `root`.
    static Ragdoll* AddRagdoll(Transform& root, const HumanoidSkeleton& skeleton,
                               const HumanoidProportions& body = {});
    // A whole body under `parent`: a root with an upright rigid body and a capsule, the
    // skeleton, an Animator with the humanoid controller, the ragdoll and a rigid-body mover.
    static GameObject* BuildBody(const std::string& name, Transform* parent = nullptr,
                                 const HumanoidProportions& body = {});
};

}  // namespace engine
