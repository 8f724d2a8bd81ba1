#pragma once

#include "engine/core/FrameSystem.h"
#include "sdk/ads/Dice.h"

namespace sdk::adnetwork {

// The second network's state in the running world.
class AdNetworkState final : public engine::FrameSystem {
public:
    static AdNetworkState& Get();

    bool initialising = false;
    bool initialized = false;
    int responses = 0;
    ads::Dice dice;

    AdNetworkState();
};

}  // namespace sdk::adnetwork
