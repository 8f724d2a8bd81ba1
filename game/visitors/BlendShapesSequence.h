#pragma once

#include <vector>

#include "game/visitors/BlendShapeKey.h"

// Keys played one after another.
struct BlendShapesSequence {
    std::vector<BlendShapeKey> keys;
};
