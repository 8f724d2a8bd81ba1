#pragma once

#include <string>

namespace sdk {

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
};

// One ad-revenue record: the network that served the ad, the revenue in whole currency units,
// the ISO currency code.
struct AttributionAdRevenue {
    std::string source;
    float revenue = 0.0f;
    std::string currency;
};

// Stand-in for the attribution SDK that receives ad revenue the mediation SDK does not see.
// It must be started with an app token; records sent before that are dropped with a warning.
class Attribution {
public:
    // False (and an error logged) for an empty token.
    static bool Start(const AttributionConfig& config);
    static bool isStarted();
    static void TrackAdRevenue(const AttributionAdRevenue& revenue);
    static void Reset();
};

}  // namespace sdk
