#pragma once

#include "engine/core/Ref.h"
#include "game/player/Grabbable.h"

class DummyWearable;
class NakedAccessory;
class Outfit;
class ShopButton;
class Shopkeeper;
class Visitor;
class Wearable;

// What the aim ray found at the last aim check, looked up once on the object it hit.
struct InSight {
    bool hit = false;  // the ray hit anything at all
    engine::Ref<Grabbable> grabbable;
    engine::Ref<Visitor> visitor;  // the visitor the hit object belongs to, if any
    // [SECTION] clothing: on a visitor at the counter, or lying about
    engine::Ref<Wearable> wearable;    // the worn item at the hit bone, for the empty hand
    engine::Ref<DummyWearable> dummy;  // a loose item (then `grabbable` stays empty)
    // The bare slot at the hit bone that the clothing in hand fits: an outfit piece or an
    // accessory point.
    engine::Ref<Outfit> bareSlot;
    engine::Ref<NakedAccessory> bareAccessory;
    // [SECTION] the shop corner: its man and its buttons (found on the hit object or above it)
    engine::Ref<Shopkeeper> shopkeeper;
    engine::Ref<ShopButton> shopButton;
};
