#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Coroutine.h"

namespace sdk {

enum class DependencyStatus { Available, Unavailable };

// The answer of the dependency check. A non-empty `error` means the check itself failed (the
// real call faults its task); the status is then Unavailable.
struct DependencyCheck {
    DependencyStatus status = DependencyStatus::Unavailable;
    std::string error;
};

enum class ConsentType { AdStorage, AnalyticsStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Granted, Denied };

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double, int64_t> value;
};

struct AnalyticsApp {
    std::string name;
};

// Stand-in for the analytics SDK: a dependency check answered on a later frame, the default
// app, consent, and events that land in the event journal. Events are accepted only once the
// check has answered Available; names follow the service's rules (a letter, then letters,
// digits or '_', at most 40 characters) and others are dropped with a warning.
class Analytics {
public:
    // analytics.available, analytics.latency, analytics.check_error, analytics.event_error.
    static void DeclareControls();

    static engine::Task<DependencyCheck> CheckAndFixDependenciesAsync();
    static bool isAvailable();
    // Throws SdkError unless the dependency check has answered Available.
    static AnalyticsApp DefaultApp();

    static void SetConsent(const std::map<ConsentType, ConsentStatus>& consent);
    // Denied until set.
    static ConsentStatus consent(ConsentType type);

    // Throws SdkError when analytics.event_error is set.
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name,
                         const std::vector<AnalyticsParameter>& parameters);

    static bool IsValidName(const std::string& name);
    // Back to the state at launch (a fresh run; tests).
    static void Reset();
};

}  // namespace sdk
