#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

// Swaps the shirt a visitor body wears for another shirt model bound to the body's skeleton.
class VisitorWearables : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> shirtParent;
    engine::Ref<engine::SkinnedMeshRenderer> characterRenderer;
    engine::Ref<engine::GameObject> currentShirt;
    engine::Ref<engine::GameObject> NewShirtModel;

    // For scene use: puts on NewShirtModel.
    void Change();
    void EquipShirt(const engine::GameObject& newShirt);
};
