#pragma once

#include "game/autoplay/PlayerMoves.h"

class Grabbable;

// Something else the hands' aim meets instead of the item the view is turned to (another prop
// on the counter in front of it, clothing lying on it): once it has stayed in the way a while,
// it is taken, to be thrown aside.
class InTheWay {
public:
    static constexpr float kPatience = 1.0f;

    // The view is on `wanted`, and the hands see another item.
    static bool Blocks(const Grabbable& wanted, const PlayerMoves& moves);
    // One frame: true once it has been `blocked` for longer than the patience.
    bool LongEnough(bool blocked, float now);

private:
    float clearSince_ = 0.0f;
};
