#pragma once

#include <map>
#include <string>

namespace sdk {

enum class EngineAnalyticsResult { Ok, InvalidData };

// Stand-in for the engine's own analytics service: a custom event with text parameters.
class EngineAnalytics {
public:
    static EngineAnalyticsResult CustomEvent(const std::string& name,
                                             const std::map<std::string, std::string>& parameters);
};

}  // namespace sdk
