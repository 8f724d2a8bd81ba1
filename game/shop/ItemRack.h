#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

class DummyWearable;
class ShopButton;

// One rack of the shop: where its item stands, the tag that shows the price, and the loose item
// on display (none while the rack is empty). Only the rack's buy button takes the item from it.
struct ItemRack {
    engine::Ref<engine::TextMesh> priceText;
    engine::Ref<engine::Transform> spanwPoint;
    engine::Ref<DummyWearable> dummyWearable;
    // Greyed while the money does not reach the price.
    engine::Ref<ShopButton> buyButton;
};
