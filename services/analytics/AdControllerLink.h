#pragma once

#include "sdk/remoteconfig/ConfigValue.h"

// What the analytics start-up needs of the ad controller. The ad layer sits above analytics, so
// the controller implements this and the scene puts the controller into
// KorvuAnalysisManager::adController; analytics never links the ad layer.
class AdControllerLink {
public:
    // Starts the ad mediation SDK and its formats; called once, at the end of the start-up chain.
    virtual void StartAdController() = 0;
    // Called with the full key-to-value map after each application of remote values.
    virtual void OnFirebaseCompleteFetching(const sdk::ConfigValueMap& values) = 0;

protected:
    ~AdControllerLink() = default;
};
