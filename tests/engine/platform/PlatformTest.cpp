/*
 * Checks the process-wide service registry and the screen state that announces its own changes.
 * Installing a service hands ownership to Platform and returns a reference to it, and lookups then
 * give that object until Reset brings the defaults back. Because the registry outlives a single
 * test, the fixture resets it on the way out.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/LinuxReachability.h"
#include "engine/platform/ScriptedDeviceInfo.h"
#include "engine/platform/ScriptedReachability.h"

namespace engine::testing {
namespace {

class PlatformTest : public ::testing::Test {
public:
    // The destructor runs even after a failed assertion, so a scripted service can't leak into the
    // next test.
    ~PlatformTest() override { Platform::Reset(); }
};

TEST_F(PlatformTest, InstalledServicesReplaceTheRealOnesUntilReset) {
    auto& scripted = Platform::Install(std::make_unique<ScriptedReachability>(
        NetworkReachability::ReachableViaCarrierDataNetwork));
    EXPECT_EQ(&Platform::reachability(), &scripted);
    EXPECT_EQ(Platform::reachability().status(),
              NetworkReachability::ReachableViaCarrierDataNetwork);

    auto& device = Platform::Install(std::make_unique<ScriptedDeviceInfo>());
    device.setSystemMemorySize(1024);
    EXPECT_EQ(Platform::deviceInfo().systemMemorySize(), 1024);

    Platform::Reset();
    EXPECT_NE(dynamic_cast<LinuxReachability*>(&Platform::reachability()), nullptr);
    EXPECT_EQ(dynamic_cast<ScriptedDeviceInfo*>(&Platform::deviceInfo()), nullptr);
}

TEST(ScreenState, KeepAwakeIsAnnouncedOnlyWhenItChanges) {
    ScreenState screen;
    std::vector<bool> announced;
    screen.keepAwakeChanged.Add([&](bool awake) { announced.push_back(awake); });
    screen.setSleepTimeout(ScreenState::kNeverSleep);
    screen.setSleepTimeout(ScreenState::kNeverSleep);
    screen.setSleepTimeout(30);
    // Four calls give two announcements: the first kNeverSleep reports true, its repeat is silent,
    // 30 reports false, and kSystemSetting leaves keep-awake off.
    screen.setSleepTimeout(ScreenState::kSystemSetting);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
    EXPECT_FALSE(screen.keepAwake());

    int resizes = 0;
    screen.resized.Add([&](int, int) { ++resizes; });
    screen.SetSize(1080, 2340);
    screen.SetSize(1080, 2340);
    screen.setDpi(420.0f);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(screen.width(), 1080);
    EXPECT_EQ(screen.height(), 2340);
    EXPECT_EQ(screen.dpi(), 420.0f);
}

}  // namespace
}  // namespace engine::testing
