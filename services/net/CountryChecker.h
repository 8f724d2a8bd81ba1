#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace CountryCheck {

// Asks an IP-to-country web service (config/net.json "/country/endpoint", HTTPS) in which
// country the device's public address lies, once when created, and records whether it is
// Russia. The service answers the two-letter code as the whole body.
class CountryChecker : public engine::Behaviour {
public:
    // False until the service answers "RU".
    static inline bool russiaCountry = false;

    // Empty: taken from the configuration when the component is created.
    std::string endpoint;

    static std::string EndpointFromConfiguration();
    // The answer without surrounding white space.
    static std::string CountryCode(std::string_view answer);
    // The code as it may go into the log: printable ASCII only, at most 64 characters.
    static std::string LogSafe(std::string_view text);

    void Awake() override;

private:
    engine::Coroutine Lookup();
};

}  // namespace CountryCheck
