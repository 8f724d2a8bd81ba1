/*
 * Replaces the worn shirt with a fresh copy of a model and binds that copy to the body's skeleton,
 * so that it bends with the body.
 */
#include "game/visitors/VisitorWearables.h"

#include "engine/core/Quaternion.h"
#include "engine/core/World.h"

void VisitorWearables::Change() {
    if (NewShirtModel) EquipShirt(*NewShirtModel);
}

void VisitorWearables::EquipShirt(const engine::GameObject& newShirt) {
    if (!shirtParent) return;
    if (currentShirt) engine::Destroy(currentShirt);
    engine::GameObject* shirt = engine::Instantiate(newShirt, shirtParent.get());
    shirt->transform().setLocalPosition(engine::Vector3::zero());
    shirt->transform().setLocalRotation(engine::Quaternion::identity());
    if (!shirt->activeSelf()) shirt->SetActive(true);
    currentShirt = shirt;
    auto* skinned = shirt->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    if (skinned == nullptr || !characterRenderer) return;
    // A skinned mesh refers to bones by index, so the shirt must be made for the same bone order
    // as the body.
    skinned->rootBone = characterRenderer->rootBone;
    skinned->bones = characterRenderer->bones;
}
