#pragma once

#include <functional>

#include "sdk/adnetwork/AdNetworkTypes.h"

namespace sdk::adnetwork {

// Start-up of the second ad network's stand-in. The answer arrives on a later frame.
class MobileAds {
public:
    static void Initialize(std::function<void(const InitializationStatus&)> onInitialized);
    static bool IsInitialized();
};

}  // namespace sdk::adnetwork
