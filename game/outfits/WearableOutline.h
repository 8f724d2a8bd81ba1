#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Outline.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"

// The highlighted shell of an item, shown on a visitor's bare slot while the player aims there
// holding a matching loose item.
class WearableOutline : public engine::Behaviour {
public:
    engine::Ref<engine::Outline> outline;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;  // empty for rigid items
    engine::Tween outlineTween;

    virtual void ShowOutline(bool show);
    void OnDestroy() override;
};
