#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/outfits/OutfitType.h"

// The look a piece switches to while a piece is worn in `type` (hair tucked under a hat).
struct VisualSets {
    OutfitType type = OutfitType::Face;
    engine::Ref<engine::GameObject> alternateVisual;
};
