#pragma once

#include "engine/core/Behaviour.h"
#include "game/outfits/OutfitType.h"

// A bare attachment point on a visitor that is no outfit piece (an empty ear for an earring):
// a loose item of this type can be put on here.
class NakedAccessory : public engine::Behaviour {
public:
    OutfitType type = OutfitType::Face;
};
