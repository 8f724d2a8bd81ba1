#pragma once

#include "engine/platform/Reachability.h"

namespace engine {

// Reachability in a browser: whether the browser believes it is online (navigator.onLine). A
// page cannot tell a carrier's network from a local one, so online counts as a local network.
class BrowserReachability : public Reachability {
public:
    NetworkReachability status() override;
};

}  // namespace engine
