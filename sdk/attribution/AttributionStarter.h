#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "sdk/attribution/Attribution.h"

namespace sdk {

// The attribution SDK's own scene component: starts the SDK when it is created. An empty app
// token is taken from config/analytics.json ("/attribution/appToken", and
// "/attribution/environment": "sandbox" or "production").
class AttributionStarter : public engine::Behaviour {
public:
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;

    void Awake() override;
};

}  // namespace sdk
