/*
 * Simulates a remote-configuration client around one static state with two sets of values, fetched
 * and active. FetchAsync picks how the request will end and posts that ending through SdkDispatch;
 * a real read goes through FetchFromSource to Succeed or Fail, which record the result and
 * complete the task. ActivateAsync later copies fetched values to the active set that AllValues
 * shows. SetSource has to come before a fetch that is meant to read something.
 */
#include "sdk/remoteconfig/RemoteConfig.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/analytics/EventJournal.h"
#include "sdk/core/SdkControls.h"
#include "sdk/core/SdkDispatch.h"
#include "sdk/remoteconfig/RemoteSource.h"
#include "sdk/remoteconfig/RemoteValuesDocument.h"

namespace sdk {

namespace {

struct RemoteConfigState {
    std::string source;
    ConfigInfo info;
    ConfigValueMap fetched;
    ConfigValueMap active;
    // True from a successful read until the next activation; this is what ActivateAsync reports as
    // a change.
    bool fetchedNotActive = false;
};

RemoteConfigState& State() {
    static RemoteConfigState state;
    return state;
}

using Completion = engine::TaskCompletionSource<FetchOutcome>;

// Leaves the fetched and active values and fetchTime alone, so a failure costs no data. The status
// and reason are recorded before SetResult, so whoever receives the outcome finds Info() already
// up to date.
void Fail(Completion done, FetchFailureReason reason, const std::string& error) {
    RemoteConfigState& state = State();
    state.info.lastFetchStatus = LastFetchStatus::Failure;
    state.info.lastFetchFailureReason = reason;
    if (reason == FetchFailureReason::Throttled) {
        // Bounded, so that any control value makes a representable time.
        double seconds = SdkControls::GetNumber("remoteconfig.throttle_seconds");
        // std::clamp hands a NaN back unchanged, so non-finite numbers are caught first and become
        // 0, infinity included. A negative wait also becomes 0, and the default 3600 puts the end
        // one hour from now.
        seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 1e9) : 0.0;
        state.info.throttledEndTime =
            engine::Time::Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                      std::chrono::duration<double>(seconds));
    }
    engine::Log::Warning("Remote config fetch failed: {}", error);
    EventJournal::Append("remoteconfig", "fetch_failed", {{"reason", error}});
    done.SetResult(FetchOutcome{false, error});
}

void Succeed(Completion done, ConfigValueMap values) {
    RemoteConfigState& state = State();
    // Replaces the whole earlier set and does not merge: a key absent from the new document
    // disappears at the next activation.
    state.fetched = std::move(values);
    state.fetchedNotActive = true;
    state.info.lastFetchStatus = LastFetchStatus::Success;
    // The cache age is counted from here, the end of the read, not from the request.
    state.info.fetchTime = engine::Time::Now();
    EventJournal::Append("remoteconfig", "fetched", {{"keys", state.fetched.size()}});
    done.SetResult(FetchOutcome{});
}

// Reads the source now and ends the fetch with what it holds.
void FetchFromSource(Completion done) {
    const std::string source = State().source;
    if (source.empty()) {
        Fail(done, FetchFailureReason::Error, "No remote-configuration source is set");
        return;
    }
    // `text` carries the document when `ok` is true and the error message when it is false.
    RemoteSource::Read(source, [done](bool ok, const std::string& text) {
        if (!ok) {
            Fail(done, FetchFailureReason::Error, text);
            return;
        }
        // Parsed into a local map, so a malformed document cannot disturb the values fetched
        // before.
        ConfigValueMap values;
        std::string error;
        if (!RemoteValuesDocument::Parse(text, values, error)) {
            // The source is not named: a web address may carry a key.
            Fail(done, FetchFailureReason::Error, "Remote values are unusable: " + error);
            return;
        }
        Succeed(done, std::move(values));
    });
}

// With a fetch that succeeded 100 s ago, an expiration of 3600 is fresh and one of 60 is not. Zero
// or less asks for a new read, and so does a last status of Failure or Pending, however recent the
// stored values are.
bool CacheIsFresh(double cacheExpirationSeconds) {
    const ConfigInfo& info = State().info;
    if (cacheExpirationSeconds <= 0.0 || info.lastFetchStatus != LastFetchStatus::Success)
        return false;
    std::chrono::duration<double> age = engine::Time::Now() - info.fetchTime;
    return age.count() < cacheExpirationSeconds;
}

}  // namespace

void RemoteConfig::DeclareControls() {
    SdkControls::Declare("remoteconfig.latency", "0.3",
                         "seconds of real time before a fetch from a file ends");
    SdkControls::Declare("remoteconfig.outcome", "fetch",
                         "how fetches end: fetch (read the source), error, throttled, pending, "
                         "cancelled, silent (no answer at all)");
    SdkControls::Declare("remoteconfig.throttle_seconds", "3600",
                         "how long a throttled client must wait");
}

// Only remembers the source; reading waits for a fetch. `error` is written just when the result is
// false.
bool RemoteConfig::SetSource(const std::string& source, std::string& error) {
    // The values set ad timings and device tiers: nobody on the way may rewrite them.
    if (RemoteSource::IsInsecureWebAddress(source)) {
        error = "--remote-config: '" + source +
                "' is plain http; use https (http only to this machine: localhost, 127.x.x.x)";
        return false;
    }
    if (RemoteSource::IsWebAddress(source) || RemoteSource::IsReadableFile(source)) {
        State().source = source;
        return true;
    }
    error = "--remote-config: '" + source + "' is neither an http(s) URL nor a readable file";
    return false;
}

const std::string& RemoteConfig::source() {
    return State().source;
}

engine::Task<FetchOutcome> RemoteConfig::FetchAsync(double cacheExpirationSeconds) {
    DeclareControls();
    Completion done;
    // Must come before the next line: CacheIsFresh needs the status of the previous fetch, and
    // once Pending is written it would always say no.
    const bool cacheIsFresh = CacheIsFresh(cacheExpirationSeconds);
    State().info.lastFetchStatus = LastFetchStatus::Pending;
    std::string outcome = SdkControls::Get("remoteconfig.outcome");
    // Nothing is posted, so the task stays unfinished and the status stays Pending.
    if (outcome == "silent") return done.task();

    std::function<void()> answer;
    // Forced endings are tested ahead of the cache, so "error" or "throttled" takes effect even
    // while the stored values are fresh.
    if (outcome == "error") {
        answer = [done] {
            Fail(done, FetchFailureReason::Error,
                 "The remote-configuration service is unreachable");
        };
    } else if (outcome == "throttled") {
        answer = [done] { Fail(done, FetchFailureReason::Throttled, "Fetch throttled"); };
    } else if (outcome == "cancelled") {
        answer = [done]() mutable {
            State().info.lastFetchStatus = LastFetchStatus::Failure;
            State().info.lastFetchFailureReason = FetchFailureReason::Error;
            // Cancelled without error text, so faulted() is false and callers have to test
            // `cancelled` separately, although Info() records a failure.
            done.SetResult(FetchOutcome{true, {}});
        };
    } else if (outcome == "pending") {
        // The task completes without an error while the status remains Pending, a case callers can
        // detect only through Info().
        answer = [done]() mutable { done.SetResult(FetchOutcome{}); };
    } else if (cacheIsFresh) {
        answer = [done]() mutable {
            // Puts back the Success that was overwritten with Pending above. fetchTime is not
            // renewed, so repeated cached answers do not prolong the life of the values.
            State().info.lastFetchStatus = LastFetchStatus::Success;
            done.SetResult(FetchOutcome{});
        };
    } else {
        if (outcome != "fetch")
            engine::Log::Warning("remoteconfig.outcome '{}' is unknown; fetching from the source",
                                 outcome);
        // The source is looked up when this runs, so a SetSource made during the latency still
        // applies to this fetch.
        answer = [done] { FetchFromSource(done); };
    }
    // The latency applies to cached and forced endings as well, so none of them arrives within the
    // calling frame.
    SdkDispatch::Post(static_cast<float>(SdkControls::GetNumber("remoteconfig.latency")),
                      std::move(answer));
    return done.task();
}

const ConfigInfo& RemoteConfig::Info() {
    return State().info;
}

engine::Task<bool> RemoteConfig::ActivateAsync() {
    engine::TaskCompletionSource<bool> done;
    // Even with no delay the dispatcher waits for a later frame, and the state is examined then: a
    // fetch that ends before delivery is included.
    SdkDispatch::Post(0.0f, [done]() mutable {
        RemoteConfigState& state = State();
        // Tells whether a fetch has succeeded since the last activation, not whether values
        // differ: reading identical values again still gives true. Of two activations posted
        // together after one fetch, the first gives true and the second false.
        bool changed = state.fetchedNotActive;
        if (changed) state.active = state.fetched;
        state.fetchedNotActive = false;
        done.SetResult(changed);
    });
    return done.task();
}

// The reference is to the live map, whose contents are replaced by an activation or Reset; copy
// what must outlast them.
const ConfigValueMap& RemoteConfig::AllValues() {
    return State().active;
}

// Forgets the source too, so a fetch that reads the source fails until SetSource is called again.
void RemoteConfig::Reset() {
    State() = RemoteConfigState{};
}

}  // namespace sdk
