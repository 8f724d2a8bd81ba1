#pragma once

#include "engine/core/Color.h"

// How one pooled body looks until an outfit dresses it.
struct VisitorLook {
    const char* name;
    engine::Color skin;
    engine::Color top;
    engine::Color accent;
    engine::Color bottom;
    engine::Color shoes;
    engine::Color hair;
    engine::Color iris;
    float chestSize;  // 50 and above: the female voices
    float height;
    bool longHair;
    bool hat;
};
