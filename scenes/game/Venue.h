#pragma once

#include "engine/core/Transform.h"

// The evening casino entrance the menu and the game share: street, facade, the door with its
// neon sign, the red carpet between brass posts and velvet ropes, lamps and light.
struct VenuePoints {
    engine::Transform* door = nullptr;       // the middle of the door opening, outside
    engine::Transform* boardSpot = nullptr;  // where the rule marquee hangs
};

VenuePoints BuildVenue();
