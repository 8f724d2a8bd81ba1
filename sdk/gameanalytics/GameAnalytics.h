#pragma once

#include <string>

#include "engine/core/Event.h"

namespace sdk {

// Stand-in for the game-analytics SDK: initialisation answered on a later frame through the
// "initialised" notification, and design events that land in the event journal. Design events
// sent before the initialisation has finished are dropped with a warning, as the real
// service drops them.
class GameAnalytics {
public:
    // gameanalytics.latency, gameanalytics.answer, gameanalytics.event_error.
    static void DeclareControls();

    // Raised once, on the main thread, when the SDK has started.
    static engine::Event<>& onInitialized();
    static void Initialize();
    static bool isInitialized();

    // Throws SdkError when gameanalytics.event_error is set.
    static void NewDesignEvent(const std::string& eventId);

    static void Reset();
};

}  // namespace sdk
