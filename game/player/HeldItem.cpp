/*
 * Sorts an item by runtime casts into a snapshot of what it can do; a null item leaves every flag
 * false.
 */
#include "game/player/HeldItem.h"

#include "game/outfits/DummyWearable.h"
#include "game/player/ISellable.h"
#include "game/player/IUsable.h"

HeldItem HeldItem::Of(Grabbable* item) {
    HeldItem held;
    held.item = item;
    if (item == nullptr) return held;
    IUsable* usable = dynamic_cast<IUsable*>(item);
    held.usable = usable != nullptr;
    held.usableWithButton = usable != nullptr && usable->IsUsableWithButton();
    held.sellable = dynamic_cast<ISellable*>(item) != nullptr;
    held.clothing = dynamic_cast<DummyWearable*>(item);
    return held;
}

// Casts again on each call instead of storing a raw pointer beside the Ref, and gives null once
// item is empty.
IUsable* HeldItem::Usable() const {
    return usable && item ? dynamic_cast<IUsable*>(item.get()) : nullptr;
}

bool HeldItem::RewardedUse() const {
    IUsable* use = Usable();
    return use != nullptr && use->IsRewardedUsable();
}
