/*
 * Simulates an analytics client whose start is answered later and whose events go to the journal.
 * Initialize marks the request and posts an answer through SdkDispatch, which sets the started
 * flag and raises the event; NewDesignEvent drops events until that flag is set. Both work on one
 * static state, and Reset clears its flags and its listeners.
 */
#include "sdk/gameanalytics/GameAnalytics.h"

#include "engine/core/Log.h"
#include "sdk/analytics/EventJournal.h"
#include "sdk/core/SdkDispatch.h"
#include "sdk/analytics/SdkError.h"
#include "sdk/core/SdkControls.h"

namespace sdk {

namespace {

struct GameAnalyticsState {
    bool requested = false;
    bool initialized = false;
    engine::Event<> initializedEvent;
};

GameAnalyticsState& State() {
    static GameAnalyticsState state;
    return state;
}

}  // namespace

void GameAnalytics::DeclareControls() {
    SdkControls::Declare("gameanalytics.latency", "0.1",
                         "seconds of real time before the SDK reports it has started");
    SdkControls::Declare("gameanalytics.answer", "1",
                         "the SDK reports its start (1) or never answers (0)");
    SdkControls::Declare("gameanalytics.event_error", "0", "sending a design event throws (1)");
}

engine::Event<>& GameAnalytics::onInitialized() {
    return State().initializedEvent;
}

void GameAnalytics::Initialize() {
    DeclareControls();
    GameAnalyticsState& state = State();
    if (state.requested) {
        engine::Log::Warning("GameAnalytics is already initialising; the call is ignored");
        return;
    }
    // Set before the answer switch is read, so with gameanalytics.answer at 0 the request still
    // counts, and further calls are ignored until Reset.
    state.requested = true;
    if (!SdkControls::GetBool("gameanalytics.answer")) return;
    SdkDispatch::Post(static_cast<float>(SdkControls::GetNumber("gameanalytics.latency")), [] {
        // The flag goes up before the listeners run, so a listener can send a design event
        // straight away without having it dropped as too early.
        State().initialized = true;
        EventJournal::Append("gameanalytics", "initialized");
        State().initializedEvent.Invoke();
    });
}

bool GameAnalytics::isInitialized() {
    return State().initialized;
}

void GameAnalytics::NewDesignEvent(const std::string& eventId) {
    DeclareControls();
    // Tested ahead of the other conditions, so the simulated error is thrown even before the start
    // has been answered or for an empty id.
    if (SdkControls::GetBool("gameanalytics.event_error"))
        throw SdkError("GameAnalytics design event '" + eventId + "' could not be stored");
    if (!State().initialized) {
        engine::Log::Warning("GameAnalytics design event {} dropped: not initialised", eventId);
        return;
    }
    if (eventId.empty()) {
        engine::Log::Warning("GameAnalytics design event without an id dropped");
        return;
    }
    EventJournal::Append("gameanalytics", eventId);
}

void GameAnalytics::Reset() {
    GameAnalyticsState& state = State();
    state.requested = false;
    state.initialized = false;
    state.initializedEvent.Clear();
}

}  // namespace sdk
