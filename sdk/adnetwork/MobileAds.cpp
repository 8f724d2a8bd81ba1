/*
 * Simulates the second network's start-up: Initialize marks it as under way and posts the answer,
 * which sets the ready flag and then tells the caller.
 */
#include "sdk/adnetwork/MobileAds.h"

#include <utility>

#include "sdk/adnetwork/AdNetworkControls.h"
#include "sdk/adnetwork/AdNetworkState.h"
#include "sdk/core/SdkDispatch.h"

namespace sdk::adnetwork {

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onInitialized) {
    AdNetworkState& state = AdNetworkState::Get();
    // Returning here leaves both flags untouched and drops the callback, so the caller waits
    // without an answer.
    if (AdNetworkControls::NeverInitialises()) return;
    state.initialising = true;
    SdkDispatch::Post(AdNetworkControls::InitLatency(), [onInitialized = std::move(onInitialized)] {
        // The state is looked up again because the current world may have changed during the
        // delay.
        AdNetworkState& current = AdNetworkState::Get();
        current.initialising = false;
        current.initialized = true;
        if (onInitialized) onInitialized(InitializationStatus{true});
    });
}

bool MobileAds::IsInitialized() {
    return AdNetworkState::Get().initialized;
}

}  // namespace sdk::adnetwork
