#pragma once

#include <string>

#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

// Declares the "ads.*" controls of the mediation stand-in (docs/sdk-controls-ads.md). The
// program calls it before reading `--sdk`; the stand-in also calls it on first use.
void DeclareControls();

// The current values of the controls, read at the moment they matter.
class AdsControls {
public:
    // Share of load requests that fill, 0..1: "ads.<format>.fill" when set, else "ads.fill".
    static double Fill(AdFormat format);
    static float LoadLatency();
    static float InitLatency();
    static bool NeverInitialises();
    static bool NeverAnswersLoads();
    static ErrorCode LoadError();
    static double DisplayFailure();
    static float WatchSeconds();
    static double CloseEarly();
    // True when a person closes full-screen ads on the overlay, false for the simulated viewer.
    static bool PlayerViewer();
    static double Revenue();
    static float RefreshSeconds();
    static std::string NetworkName();
    static bool PausesApplication();
    static unsigned Seed();
};

}  // namespace sdk::ads
