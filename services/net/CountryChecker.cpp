/*
 * Looks up the device's country once per component, in a coroutine started from Awake, and leaves
 * the result in a static flag. Readers can't tell "not Russia" from "no answer yet" or a failed
 * request by that flag alone.
 */
#include "services/net/CountryChecker.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "sdk/net/NetControls.h"
#include "services/net/CountryAnswer.h"

namespace CountryCheck {

std::string CountryChecker::EndpointFromConfiguration() {
    return sdk::net::NetControls::CountryEndpoint();
}

void CountryChecker::Awake() {
    // Filled before the coroutine starts, since the request reads it.
    if (endpoint.empty()) endpoint = EndpointFromConfiguration();
    StartCoroutine(Lookup());
}

engine::Coroutine CountryChecker::Lookup() {
    std::shared_ptr<engine::WebRequest> request = engine::Platform::web().Get(endpoint);
    co_await request;
    if (request->succeeded()) {
        // Trimmed first, because the comparison is exact and a trailing line break would make "RU"
        // fail.
        std::string code = CountryAnswer::Code(request->text());
        engine::Log::Info("Current country: " + CountryAnswer::LogSafe(code));
        if (CountryAnswer::IsRussia(code)) {
            // Only ever set to true here, so a later lookup with another answer does not clear it.
            russiaCountry = true;
            engine::Log::Info("My country is Russia");
        } else {
            engine::Log::Info("My country is not Russia");
        }
    } else {
        engine::Log::Error("Error fetching country: " + request->error());
    }
}

}  // namespace CountryCheck
