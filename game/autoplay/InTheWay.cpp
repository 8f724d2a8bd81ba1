/*
 * Tells when another item has sat in the hands' aim for too long, from a per-frame check and a
 * timer.
 */
#include "game/autoplay/InTheWay.h"

#include "game/autoplay/InputDriver.h"
#include "game/outfits/DummyWearable.h"
#include "game/player/PlayerInteraction.h"

bool InTheWay::Blocks(const Grabbable& wanted, const PlayerMoves& moves) {
    const PlayerInteraction& hands = moves.hands;
    const Grabbable* inSight =
        hands.targetedObject ? hands.targetedObject.get() : hands.targetedDummy.get();
    return moves.driver.aimed() && inSight != nullptr && inSight != &wanted;
}

// Each clear frame restarts the wait: last clear at 10.0, it turns true only past 11.0.
bool InTheWay::LongEnough(bool blocked, float now) {
    if (!blocked) clearSince_ = now;
    return blocked && now - clearSince_ > kPatience;
}
