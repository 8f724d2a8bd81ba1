#pragma once

#include "engine/platform/NetworkReachability.h"

namespace engine {

// Whether the device has a network path to the internet. Cheap enough to ask every frame.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability status() = 0;
};

}  // namespace engine
