/*
 * Turns accepted analytics calls into event journal lines, with availability and consent held in
 * one process-wide state. CheckAndFixDependenciesAsync has to be answered first: its answer
 * arrives later through SdkDispatch and sets the flag that DefaultApp and LogEvent test. Consent
 * is stored and journaled without that flag, and LogEvent does not consult it.
 */
#include "sdk/analytics/Analytics.h"

#include "engine/core/Log.h"
#include "sdk/analytics/EventJournal.h"
#include "sdk/core/SdkDispatch.h"
#include "sdk/analytics/SdkError.h"
#include "sdk/core/SdkControls.h"

namespace sdk {

namespace {

struct AnalyticsState {
    bool available = false;
    std::map<ConsentType, ConsentStatus> consent;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

const char* ConsentName(ConsentType type) {
    switch (type) {
        case ConsentType::AdStorage:
            return "ad_storage";
        case ConsentType::AnalyticsStorage:
            return "analytics_storage";
        case ConsentType::AdUserData:
            return "ad_user_data";
        case ConsentType::AdPersonalization:
            return "ad_personalization";
    }
    return "unknown";
}

// Plain ASCII ranges keep the answer independent of the locale; the bytes of an accented UTF-8
// letter fail.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Each value keeps its own JSON type, so a string is quoted and a number is not. When two
// parameters share a name, the later value wins.
nlohmann::ordered_json ParametersJson(const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { json[parameter.name] = value; }, parameter.value);
    return json;
}

}  // namespace

void Analytics::DeclareControls() {
    SdkControls::Declare("analytics.available", "1",
                         "the dependency check answers available (1) or unavailable (0)");
    SdkControls::Declare("analytics.latency", "0.1",
                         "seconds of real time before the dependency check answers");
    SdkControls::Declare("analytics.check_error", "0", "the dependency check itself fails (1)");
    SdkControls::Declare("analytics.event_error", "0", "logging an event throws (1)");
}

// The controls are read at the call and the outcome is captured, so changing them during the wait
// does not alter this answer. Until it is delivered, isAvailable keeps its earlier value.
engine::Task<DependencyCheck> Analytics::CheckAndFixDependenciesAsync() {
    DeclareControls();
    engine::TaskCompletionSource<DependencyCheck> answer;
    DependencyCheck check;
    // The status starts as Unavailable, so a failed check and a negative one both leave the SDK
    // unavailable; only the error text tells them apart.
    if (SdkControls::GetBool("analytics.check_error")) {
        check.error = "Dependency check failed: the platform services did not answer";
    } else if (SdkControls::GetBool("analytics.available")) {
        check.status = DependencyStatus::Available;
    }
    SdkDispatch::Post(static_cast<float>(SdkControls::GetNumber("analytics.latency")),
                      [answer, check]() mutable {
                          // The flag is set before the task completes, so code that continues on
                          // the answer can call DefaultApp or LogEvent at once.
                          State().available = check.status == DependencyStatus::Available;
                          EventJournal::Append("analytics", "dependency_check",
                                               {{"available", State().available}});
                          answer.SetResult(check);
                      });
    return answer.task();
}

bool Analytics::isAvailable() {
    return State().available;
}

AnalyticsApp Analytics::DefaultApp() {
    if (!State().available) throw SdkError("Analytics is not available: check dependencies first");
    return AnalyticsApp{"[DEFAULT]"};
}

// Merges into the stored consent: granting AdStorage and later passing only AdUserData leaves
// AdStorage granted, and the second journal line names ad_user_data alone.
void Analytics::SetConsent(const std::map<ConsentType, ConsentStatus>& consent) {
    nlohmann::ordered_json details = nlohmann::ordered_json::object();
    for (const auto& [type, status] : consent) {
        State().consent[type] = status;
        details[ConsentName(type)] = status == ConsentStatus::Granted ? "granted" : "denied";
    }
    EventJournal::Append("analytics", "consent", {{"consent", details}});
}

ConsentStatus Analytics::consent(ConsentType type) {
    auto it = State().consent.find(type);
    return it == State().consent.end() ? ConsentStatus::Denied : it->second;
}

void Analytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void Analytics::LogEvent(const std::string& name,
                         const std::vector<AnalyticsParameter>& parameters) {
    DeclareControls();
    // Tested before availability and names, so with this control set even an event that would be
    // dropped throws.
    if (SdkControls::GetBool("analytics.event_error"))
        throw SdkError("Analytics event '" + name + "' could not be queued");
    if (!State().available) {
        engine::Log::Warning("Analytics event {} dropped: the SDK is not available", name);
        return;
    }
    if (!IsValidName(name)) {
        engine::Log::Warning("Analytics event name '{}' is invalid; event dropped", name);
        return;
    }
    // One bad parameter name drops the whole event, before anything is journaled.
    for (const AnalyticsParameter& parameter : parameters) {
        if (!IsValidName(parameter.name)) {
            engine::Log::Warning("Analytics parameter name '{}' is invalid; event {} dropped",
                                 parameter.name, name);
            return;
        }
    }
    nlohmann::ordered_json details = nlohmann::ordered_json::object();
    // Nested under its own key, so a parameter called "frame" cannot replace the journal's field
    // of that name.
    if (!parameters.empty()) details["params"] = ParametersJson(parameters);
    EventJournal::Append("analytics", name, details);
}

// Length is counted in bytes: 40 pass, 41 fail. "level_1" is valid, while "1level" and "_level"
// fail on their first character.
bool Analytics::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    bool letterFirst = (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z');
    if (!letterFirst) return false;
    for (char c : name) {
        if (!IsNameCharacter(c)) return false;
    }
    return true;
}

void Analytics::Reset() {
    State() = AnalyticsState{};
}

}  // namespace sdk
