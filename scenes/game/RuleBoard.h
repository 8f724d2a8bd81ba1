#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/session/RandomRuleDisplay.h"
#include "scenes/game/RulePictures.h"

struct RuleBoard {
    RandomRuleDisplay* display = nullptr;
    std::vector<engine::MeshRenderer*> pictures;  // in the order of the rules table
};

// The lit marquee beside the door: a dark panel in a gold frame with bulbs, a title, and a tile
// for every rule whose picture the rule display shows and tints.
RuleBoard BuildRuleBoard(engine::Transform& spot, const std::vector<RulePicture>& rules);
