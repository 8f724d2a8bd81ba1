/*
 * Lets ad-revenue records through to the event journal only while a process-wide started flag is
 * set. Start sets it when given a token, and Reset clears it. The token is only tested for being
 * empty; it is neither stored nor journaled.
 */
#include "sdk/attribution/Attribution.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "sdk/analytics/EventJournal.h"

namespace sdk {

namespace {

// The single-precision value as the number a person reads ("0.0025", not "0.00249999994").
double Readable(float value) {
    // fmt prints the shortest digits that read back as the same float; parsing them as a double
    // keeps those digits, where a direct cast would expose the float's rounding.
    std::string text = fmt::format("{}", value);
    double readable = value;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), readable);
    return error == std::errc() ? readable : static_cast<double>(value);
}

bool& Started() {
    static bool started = false;
    return started;
}

}  // namespace

// A refused Start leaves an earlier successful one in force, and repeating a successful one writes
// another "started" line.
bool Attribution::Start(const AttributionConfig& config) {
    if (config.appToken.empty()) {
        engine::Log::Error("Attribution SDK not started: the app token is empty");
        return false;
    }
    Started() = true;
    bool production = config.environment == AttributionEnvironment::Production;
    EventJournal::Append("attribution", "started",
                         {{"environment", production ? "production" : "sandbox"}});
    return true;
}

bool Attribution::isStarted() {
    return Started();
}

void Attribution::TrackAdRevenue(const AttributionAdRevenue& revenue) {
    if (!Started()) {
        engine::Log::Warning("Attribution ad revenue from {} dropped: the SDK is not started",
                             revenue.source);
        return;
    }
    EventJournal::Append("attribution", "ad_revenue",
                         {{"source", revenue.source},
                          {"revenue", Readable(revenue.revenue)},
                          {"currency", revenue.currency}});
}

void Attribution::Reset() {
    Started() = false;
}

}  // namespace sdk
