#pragma once

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "game/tools/Stamp.h"

// What tells the two stamps apart.
struct StampLook {
    const char* name;
    StampType type;
    engine::Color color;
    const char* word;  // printed on the pad
};

// A rubber stamp resting at `spot`: a coloured knob and handle on a brass neck, the pad below
// with its word. Its swing aims at a point ahead of `camera`.
Stamp* BuildStamp(const StampLook& look, engine::Transform& spot, engine::Transform& camera);
