#pragma once

#include "scenes/game/outfits/ModularBody.h"

// One pooled body: its name and how it looks until a preset dresses it.
struct VisitorLook {
    const char* name;
    BaseLook base;
};
