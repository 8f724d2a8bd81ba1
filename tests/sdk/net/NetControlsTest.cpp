/*
 * Checks how two network settings are chosen between their normal source and a control.
 * Reachability comes from the platform's device unless net.reachability forces a state, and the
 * country endpoint comes from the configuration unless net.country_endpoint names one. A scripted
 * device replaces the platform's own for the length of each test.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedReachability.h"
#include "sdk/core/SdkConfig.h"
#include "sdk/core/SdkControls.h"
#include "sdk/net/NetControls.h"
#include "tests/support/EngineTest.h"

namespace sdk::net {
namespace {

using engine::NetworkReachability;

class NetControlsTest : public engine::testing::EngineTest {
protected:
    NetControlsTest()
        : device(engine::Platform::Install(std::make_unique<engine::ScriptedReachability>(
              NetworkReachability::ReachableViaCarrierDataNetwork))) {
        DeclareControls();
        SdkControls::ResetToDefaults();
    }
    ~NetControlsTest() override {
        SdkControls::ResetToDefaults();
        engine::Platform::Reset();
    }

    engine::ScriptedReachability& device;
};

TEST_F(NetControlsTest, ReachabilityIsTheDevicesUnlessTheControlForcesIt) {
    struct Case {
        const char* value;
        // The device starts on the carrier network, so "off" and "on" must visibly differ from it,
        // while an unknown value falls back to it.
        NetworkReachability seen;
    } cases[] = {{"device", NetworkReachability::ReachableViaCarrierDataNetwork},
                 {"off", NetworkReachability::NotReachable},
                 {"0", NetworkReachability::NotReachable},
                 {"on", NetworkReachability::ReachableViaLocalAreaNetwork},
                 {"lan", NetworkReachability::ReachableViaLocalAreaNetwork},
                 {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
                 {"sideways", NetworkReachability::ReachableViaCarrierDataNetwork}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Even "sideways" is accepted here: the value is judged when reachability is read, and
        // that is when the warning is logged.
        ASSERT_TRUE(SdkControls::Set("net.reachability", c.value));
        EXPECT_EQ(NetControls::Reachability(), c.seen);
    }
    EXPECT_TRUE(log().Contains("net.reachability 'sideways' is unknown"));

    SdkControls::Set("net.reachability", "device");
    // Read once before the device changes, so that a remembered answer would be caught by the next
    // read.
    NetControls::Reachability();
    device.setStatus(NetworkReachability::NotReachable);
    EXPECT_EQ(NetControls::Reachability(), NetworkReachability::NotReachable)
        << "the device is asked each time";
}

TEST_F(NetControlsTest, TheCountryEndpointIsTheConfiguredOneUnlessTheControlNamesOne) {
    EXPECT_EQ(NetControls::CountryEndpoint(), SdkConfig::String("net", "/country/endpoint"));
    SdkControls::Set("net.country_endpoint", "http://127.0.0.1:9/country");
    EXPECT_EQ(NetControls::CountryEndpoint(), "http://127.0.0.1:9/country");
}

}  // namespace
}  // namespace sdk::net
