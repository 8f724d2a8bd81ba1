#include "game/outfits/OutfitHeightChange.h"

#include "engine/core/Transform.h"
#include "game/outfits/OutfitSystem.h"

void OutfitHeightChange::OnEnable() {
    lifted_ = GetComponentInParent<OutfitSystem>();
    if (!lifted_) return;
    engine::Transform& root = lifted_->transform();
    root.setLocalPosition(root.localPosition() + engine::Vector3(0, HeightOffset, 0));
}

// The lift comes off the system it was put on, even when the piece has moved since.
void OutfitHeightChange::OnDisable() {
    if (!lifted_) return;
    engine::Transform& root = lifted_->transform();
    root.setLocalPosition(root.localPosition() - engine::Vector3(0, HeightOffset, 0));
    lifted_ = {};
}
