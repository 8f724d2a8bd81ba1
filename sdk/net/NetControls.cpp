/*
 * Answers what the network looks like and where the country lookup lives, with controls taking
 * precedence over the platform and the configuration file. Reachability keeps its parsed control
 * between calls and compares the controls' version to know when to read it again. CountryEndpoint
 * reads its control at each call.
 */
#include "sdk/net/NetControls.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "sdk/core/SdkConfig.h"
#include "sdk/core/SdkControls.h"

namespace sdk::net {

namespace {

using engine::NetworkReachability;

void EnsureDeclared() {
    static const bool declared = (DeclareControls(), true);
    (void)declared;
}

// The forced answer for a control value; false for "device" (ask the platform).
bool Forced(const std::string& value, NetworkReachability& forced) {
    // `forced` is written just in the branches that return true, so a caller must not use it after
    // false. Words are matched exactly: "Off" falls through to the warning and the platform
    // answers.
    if (value == "off" || value == "0" || value == "none") {
        forced = NetworkReachability::NotReachable;
    } else if (value == "on" || value == "1" || value == "lan") {
        forced = NetworkReachability::ReachableViaLocalAreaNetwork;
    } else if (value == "carrier") {
        forced = NetworkReachability::ReachableViaCarrierDataNetwork;
    } else {
        if (value != "device") engine::Log::Warning("net.reachability '{}' is unknown", value);
        return false;
    }
    return true;
}

}  // namespace

void DeclareControls() {
    SdkControls::Declare("net.reachability", "device",
                         "device (ask the system), off, on (a local area network), carrier");
    SdkControls::Declare("net.country_endpoint", "",
                         "address of the IP-to-country service; empty: config/net.json");
}

// Asked once a frame, so the control's text is parsed again only when controls changed.
NetworkReachability NetControls::Reachability() {
    EnsureDeclared();
    // Starts at a value the counter does not have on the first call, so that call parses the
    // control.
    static unsigned seen = ~0u;
    static bool forcing = false;
    static NetworkReachability forced = NetworkReachability::NotReachable;
    if (SdkControls::Version() != seen) {
        // A change to any control leads here, not just to this one. Setting net.reachability to
        // "off" raises the version, and the next call parses it once and then repeats
        // NotReachable. An unknown word is likewise warned about once per change and not every
        // frame.
        seen = SdkControls::Version();
        forcing = Forced(SdkControls::Get("net.reachability"), forced);
    }
    return forcing ? forced : engine::Platform::reachability().status();
}

std::string NetControls::CountryEndpoint() {
    EnsureDeclared();
    std::string endpoint = SdkControls::Get("net.country_endpoint");
    return endpoint.empty() ? SdkConfig::String("net", "/country/endpoint") : endpoint;
}

}  // namespace sdk::net
