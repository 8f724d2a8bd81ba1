#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/outfits/OutfitType.h"

// One piece of a preset: its slot, the piece template (none empties the slot) and up to five
// colours, "_Color_1" to "_Color_5" of the piece's recolourable materials.
struct OufitParam {
    static constexpr int kColorCount = 5;
    OutfitType type = OutfitType::Face;
    engine::Ref<engine::GameObject> outfit;
    std::vector<engine::Color> colors = std::vector<engine::Color>(kColorCount, engine::Color());
};
