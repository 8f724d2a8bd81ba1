/*
 * Leads from a collider to its bone handler and on to the ragdoll and its object, giving null
 * where no ragdoll is found.
 */
#include "engine/anim/RagdollBone.h"

#include "engine/anim/Ragdoll.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

RagdollBone* RagdollBone::Of(const Collider& collider) {
    return collider.GetComponent<RagdollBone>();
}

Ragdoll* RagdollBone::owningRagdoll() const {
    // A ragdoll assigned by hand wins over the search up the hierarchy.
    if (Ragdoll* set = ragdoll.get()) return set;
    return GetComponentInParent<Ragdoll>();
}

GameObject* RagdollBone::owner() const {
    Ragdoll* found = owningRagdoll();
    return found ? &found->gameObject() : nullptr;
}

Rigidbody* RagdollBone::body() const {
    return GetComponent<Rigidbody>();
}

}  // namespace engine
