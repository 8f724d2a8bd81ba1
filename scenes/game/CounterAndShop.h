#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "scenes/game/CounterSpot.h"

class ShopManager;

struct CounterPoints {
    std::vector<engine::Ref<engine::Transform>> spots;  // every resting place, in CounterSpot order
    std::vector<engine::Ref<engine::Transform>> table;  // the props' places, where strays return
    engine::TextMesh* moneyText = nullptr;              // the register's display
    engine::Transform* shopkeeper = nullptr;
    engine::Transform* sellPos = nullptr;
    ShopManager* shop = nullptr;

    engine::Transform& Spot(CounterSpot spot) const { return *spots[static_cast<int>(spot)]; }
};

// The marble counter in front of the player with its resting places and cash register, and the
// shop corner at the player's left (ShopCorner.h).
CounterPoints BuildCounterAndShop();
