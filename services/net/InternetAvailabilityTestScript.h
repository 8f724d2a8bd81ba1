#pragma once

#include "services/net/ConnectivityWatch.h"

// The same watch, registered in a static instance when created. `hasInternet` is set by
// nothing; it is kept for scenes that read it.
class InternetAvailabilityTestScript : public ConnectivityWatch {
public:
    static InternetAvailabilityTestScript* instance();

    bool hasInternet = false;

    void Awake() override;
};
