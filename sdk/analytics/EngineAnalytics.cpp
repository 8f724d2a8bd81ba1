/*
 * Passes a named custom event to the journal; an empty name writes nothing, and Ok does not tell
 * whether the journal file took the line.
 */
#include "sdk/analytics/EngineAnalytics.h"

#include "sdk/analytics/EventJournal.h"

namespace sdk {

EngineAnalyticsResult EngineAnalytics::CustomEvent(
    const std::string& name, const std::map<std::string, std::string>& parameters) {
    if (name.empty()) return EngineAnalyticsResult::InvalidData;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        params[key] = value;
    EventJournal::Append("engine", name, {{"params", params}});
    return EngineAnalyticsResult::Ok;
}

}  // namespace sdk
