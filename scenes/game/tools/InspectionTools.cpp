/*
 * Builds the four inspection tools, each on its own counter spot, and drops the pointers the
 * builders return.
 */
#include "scenes/game/tools/InspectionTools.h"

void BuildInspectionTools(const CounterPoints& counter) {
    BuildXRayTablet(counter.Spot(CounterSpots::XRayTablet));
    BuildScanner(counter.Spot(CounterSpots::Scanner));
    BuildBreathAnalyzer(counter.Spot(CounterSpots::BreathAnalyzer));
    BuildTemperatureGun(counter.Spot(CounterSpots::TemperatureGun));
}
