#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and gates a UI subtree: alphas multiply down the tree; `interactable` false switches
// buttons and sliders below off; `blocksRaycasts` false lets pointers pass through to what lies
// underneath. ignoreParentGroups starts a fresh group.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
