#pragma once

#include "engine/core/Vector3.h"
#include "game/autoplay/PlayerMoves.h"

// How the built-in player walks: the on-screen stick pushed towards a spot on the floor behind
// the counter, for the errands and for things lying out of reach.
class PlayerWalk {
public:
    // Pushes the stick towards `spot`; true once the player stands there.
    static bool WalkTo(const PlayerMoves& moves, engine::Vector3 spot);
    // Far enough from `target` to look down at it, near enough to reach it: once there, true.
    static bool WalkWithinAim(const PlayerMoves& moves, engine::Vector3 target);
    static engine::Vector3 Flat(engine::Vector3 v);
};
