#pragma once

#include "engine/core/Ref.h"
#include "game/player/Grabbable.h"

class DummyWearable;
class IUsable;

// What is in the hand, and what it can do, worked out once per grab: every type check of a
// held item happens in Of().
struct HeldItem {
    engine::Ref<Grabbable> item;
    bool usable = false;                  // IUsable
    bool usableWithButton = false;        // the aim check enables the use button for it
    bool sellable = false;                // ISellable
    engine::Ref<DummyWearable> clothing;  // a loose clothing item, which can be put on

    static HeldItem Of(Grabbable* item);
    // The item's use contract, for the duration of one call; null when it has none.
    IUsable* Usable() const;
    // Its next use needs a watched rewarded ad.
    bool RewardedUse() const;
    explicit operator bool() const { return static_cast<bool>(item); }
};
