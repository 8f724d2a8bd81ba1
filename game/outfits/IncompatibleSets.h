#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/outfits/OutfitType.h"

// A slot that must go while the piece carrying this rule is worn: destroyed, or hidden and
// remembered so that it comes back when the piece goes.
struct IncompatibleSets {
    OutfitType type = OutfitType::Face;
    bool destroyIncompatible = false;
    std::vector<engine::Ref<engine::GameObject>> HiddenObjects;
};
