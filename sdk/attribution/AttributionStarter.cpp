/*
 * Starts the attribution SDK on creation unless it already runs; configuration fills both fields
 * only when the token is empty, and any mode except exactly "production" means Sandbox.
 */
#include "sdk/attribution/AttributionStarter.h"

#include "sdk/core/SdkConfig.h"

namespace sdk {

void AttributionStarter::Awake() {
    if (appToken.empty()) {
        appToken = SdkConfig::String("analytics", "/attribution/appToken");
        std::string mode = SdkConfig::String("analytics", "/attribution/environment", "sandbox");
        environment = mode == "production" ? AttributionEnvironment::Production
                                           : AttributionEnvironment::Sandbox;
    }
    if (!Attribution::isStarted()) Attribution::Start({appToken, environment});
}

}  // namespace sdk
