#pragma once

#include "engine/core/Transform.h"
#include "game/player/PlayerInteraction.h"
#include "game/shop/ShopManager.h"

// What the shop corner hands to the scene's other builders.
struct ShopCorner {
    engine::Transform* shopkeeper = nullptr;
    engine::Transform* sellPos = nullptr;
    ShopManager* shop = nullptr;
};

// The shop corner at the player's left: the shopkeeper behind his stand, and along the back of
// the player's walk four racks with price tags and buy buttons between the page buttons, all
// run by the shop's manager with the catalogue of assets/shop/catalogue.json.
ShopCorner BuildShopCorner();

// What the hands show of a sale: the price tag in view while the shopkeeper would buy what they
// hold, and the coins and their sound where the sold item vanishes.
void WireSale(PlayerInteraction& hands, engine::Transform& camera, engine::Transform* sellPos);
