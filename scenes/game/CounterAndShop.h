#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

struct CounterPoints {
    std::vector<engine::Ref<engine::Transform>> table;  // resting places on the counter top
    engine::TextMesh* moneyText = nullptr;              // the register's display
    engine::Transform* shopkeeper = nullptr;
    engine::Transform* sellPos = nullptr;
};

// The marble counter in front of the player with its resting places and cash register, and the
// shop corner at the player's left: the shopkeeper at a stand and four racks with price tags
// and buy buttons.
CounterPoints BuildCounterAndShop();
