/*
 * The possible answers to a reachability query, and a function naming them.
 */
#pragma once

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

const char* NetworkReachabilityName(NetworkReachability reachability);

}  // namespace engine
