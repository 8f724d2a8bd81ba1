#pragma once

#include "game/player/IUsable.h"

// A usable item that keeps its rewarded flag the usual way: a field the two operations read
// and write.
class RewardedUsable : public IUsable {
public:
    // The next use first needs a watched rewarded advertisement.
    bool rewarded = false;

    bool IsRewardedUsable() override { return rewarded; }
    void SetRewardedUsable(bool value) override { rewarded = value; }
};
