#pragma once

#include <string>
#include <vector>

#include "game/visitors/BlendshapeTarget.h"

// A named face pose: an expression or a mouth shape.
struct BlendshapeClip {
    std::string name;
    std::vector<BlendshapeTarget> targets;
    float transitionTime = 0.3f;
};
