#pragma once

#include <chrono>
#include <string>

#include "engine/core/Coroutine.h"
#include "sdk/remoteconfig/ConfigValue.h"

namespace sdk {

enum class LastFetchStatus { Success, Failure, Pending };
// Invalid: no fetch has ended yet.
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // When the last successful fetch ended; when a throttled client may fetch again.
    std::chrono::system_clock::time_point fetchTime{};
    std::chrono::system_clock::time_point throttledEndTime{};
};

// How a fetch request ended: cancelled, faulted (`error` set) or completed.
struct FetchOutcome {
    bool cancelled = false;
    std::string error;
    bool faulted() const { return !error.empty(); }
};

// Stand-in for the remote-configuration SDK. Its "server" is the source given on the command
// line (`--remote-config URL|FILE`): a JSON object of keys to values (RemoteValuesDocument),
// read when a fetch is made. A fetch ends on a later frame; fetched values become the active
// ones only when activated. Without a source, or with one that cannot be read or parsed, the
// fetch fails and the active values stay as they were.
class RemoteConfig {
public:
    // remoteconfig.latency, remoteconfig.outcome, remoteconfig.throttle_seconds.
    static void DeclareControls();

    // An http or https URL, or the path of a readable file. False with a one-line message for
    // anything else; the previous source is then kept.
    static bool SetSource(const std::string& source, std::string& error);
    static const std::string& source();

    // Goes to the source unless the last successful fetch is younger than
    // `cacheExpirationSeconds`.
    static engine::Task<FetchOutcome> FetchAsync(double cacheExpirationSeconds);
    static const ConfigInfo& Info();
    // Makes the last fetched values the active ones; true if that changed anything.
    static engine::Task<bool> ActivateAsync();
    static const ConfigValueMap& AllValues();

    static void Reset();
};

}  // namespace sdk
