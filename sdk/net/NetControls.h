#pragma once

#include <string>

#include "engine/platform/NetworkReachability.h"

namespace sdk::net {

// Declares the "net.*" controls (docs/sdk-controls.md): the network as the game's connectivity
// services see it, so a test can take the device offline or point the country lookup at a
// server of its own. Also declared on first use.
void DeclareControls();

class NetControls {
public:
    // The platform's reachability answer, unless net.reachability forces one.
    static engine::NetworkReachability Reachability();
    // net.country_endpoint, or the configured endpoint (config/net.json) when it is empty.
    static std::string CountryEndpoint();
};

}  // namespace sdk::net
