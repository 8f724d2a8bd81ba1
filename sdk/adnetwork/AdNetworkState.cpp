/*
 * Keeps the second network's state as a system of the current world, its dice seeded two above the
 * shared ads seed.
 */
#include "sdk/adnetwork/AdNetworkState.h"

#include "engine/core/World.h"
#include "sdk/ads/AdsControls.h"

namespace sdk::adnetwork {

AdNetworkState::AdNetworkState() : dice(ads::AdsControls::Seed() + 2) {}

AdNetworkState& AdNetworkState::Get() {
    return engine::World::Current().System<AdNetworkState>();
}

}  // namespace sdk::adnetwork
