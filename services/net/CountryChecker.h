#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace CountryCheck {

// Asks an IP-to-country web service (config/net.json "/country/endpoint", HTTPS) in which
// country the device's public address lies, once when created, and records whether it is
// Russia. The service answers the two-letter code as the whole body.
class CountryChecker : public engine::Behaviour {
public:
    // False until the service answers "RU".
    static inline bool russiaCountry = false;

    // Empty: taken from the configuration (or the net.country_endpoint control) when the
    // component is created.
    std::string endpoint;

    static std::string EndpointFromConfiguration();

    void Awake() override;

private:
    engine::Coroutine Lookup();
};

}  // namespace CountryCheck
