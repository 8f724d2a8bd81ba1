#include "services/net/CountryChecker.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "sdk/core/SdkConfig.h"

namespace CountryCheck {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string CountryChecker::EndpointFromConfiguration() {
    return sdk::SdkConfig::String("net", "/country/endpoint");
}

std::string CountryChecker::CountryCode(std::string_view answer) {
    while (!answer.empty() && IsSpace(answer.front()))
        answer.remove_prefix(1);
    while (!answer.empty() && IsSpace(answer.back()))
        answer.remove_suffix(1);
    return std::string(answer);
}

std::string CountryChecker::LogSafe(std::string_view text) {
    constexpr size_t kMaxLength = 64;
    std::string safe;
    for (char c : text.substr(0, kMaxLength)) {
        bool printable =
            static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
        safe += printable ? c : '?';
    }
    if (text.size() > kMaxLength) safe += "...";
    return safe;
}

void CountryChecker::Awake() {
    if (endpoint.empty()) endpoint = EndpointFromConfiguration();
    StartCoroutine(Lookup());
}

engine::Coroutine CountryChecker::Lookup() {
    std::shared_ptr<engine::WebRequest> request = engine::Platform::web().Get(endpoint);
    co_await request;
    if (request->succeeded()) {
        std::string code = CountryCode(request->text());
        engine::Log::Info("Current country: " + LogSafe(code));
        if (code == "RU") {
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
