#pragma once

#include "engine/anim/HumanBone.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Ragdoll;
class Rigidbody;

// The handler on each bone of an active ragdoll: leads from a touched collider to its ragdoll,
// the ragdoll's owner (the body's root object) and the bone's physics body.
class RagdollBone final : public Component {
public:
    HumanBone bone = HumanBone::Hips;
    Ref<Ragdoll> ragdoll;

    // The handler on the collider's object, or null when the collider is not a ragdoll bone.
    static RagdollBone* Of(const Collider& collider);

    Ragdoll* owningRagdoll() const;
    GameObject* owner() const;
    // A component on the owner, e.g. the visitor the bone belongs to.
    template <class T>
    T* GetOwnerComponent() const {
        GameObject* root = owner();
        return root ? root->GetComponent<T>() : nullptr;
    }
    Rigidbody* body() const;
};

}  // namespace engine
