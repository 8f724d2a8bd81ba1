#include "engine/platform/LinuxDeviceInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/ScriptedDeviceInfo.h"
#include "tests/engine/storage/TempFolder.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class LinuxDeviceInfoTest : public ::testing::Test {
public:
    // Paths are given without a leading slash, since joining an absolute path would discard the
    // temporary root.
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories((root.path() / file).parent_path());
        std::ofstream(root.path() / file, std::ios::binary) << text;
    }
    // Without a scope no such file is written, which is how the main batteries appear in these
    // tests.
    void Battery(const std::string& name, const char* capacity, const char* scope = nullptr) {
        Write("sys/class/power_supply/" + name + "/type", "Battery\n");
        Write("sys/class/power_supply/" + name + "/capacity", capacity);
        if (scope != nullptr) Write("sys/class/power_supply/" + name + "/scope", scope);
    }
    TempFolder root;
};

TEST_F(LinuxDeviceInfoTest, ReadsTheSystemMemoryAndModel) {
    Write("etc/os-release",
          "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
          "(bookworm)\"\nVERSION_ID=\"12\"\n");
    Write("proc/meminfo", "MemTotal:       16314084 kB\nMemFree:         1234 kB\n");
    Write("sys/devices/virtual/dmi/id/product_name", "ThinkPad X1\n");
    Write("sys/devices/virtual/dmi/id/sys_vendor", "LENOVO\n");
    Write("sys/class/power_supply/AC/type", "Mains\n");
    Battery("BAT0", "80\n");
    Battery("BAT1", "40\n");
    // A battery with the scope Device belongs to a peripheral and is left out: (80 + 40) / 2 gives
    // 60 percent, while counting the 5 would give about 42.
    Battery("hidpp_battery_0", "5\n", "Device\n");

    LinuxDeviceInfo device(root.path());
    // Calling rfind with position 0 tests for a prefix; what follows "Linux " is not checked.
    EXPECT_EQ(device.operatingSystem().rfind("Debian GNU/Linux 12 (bookworm); Linux ", 0), 0u)
        << device.operatingSystem();
    // Kilobytes become whole megabytes: 16314084 / 1024 is 15931.7, cut to 15931.
    EXPECT_EQ(device.systemMemorySize(), 15931);
    EXPECT_EQ(device.deviceModel(), "LENOVO ThinkPad X1");
    ASSERT_TRUE(device.batteryLevel());
    EXPECT_FLOAT_EQ(*device.batteryLevel(), 0.6f);
    // Empty until someone supplies the value through the setter.
    EXPECT_FALSE(device.graphicsMemorySize());
    device.setGraphicsMemorySize(2048);
    EXPECT_EQ(device.graphicsMemorySize(), 2048);
}

TEST_F(LinuxDeviceInfoTest, FallsBackWhereTheMachineSaysLess) {
    // Tests three things at once: the second os-release location, a missing PRETTY_NAME replaced
    // by name and version, and single quotes with escaped quotes inside.
    Write("usr/lib/os-release", "NAME='Tiny Linux'\nVERSION='1.0 \\'beta\\''\n");
    // The length of 31 includes the closing null that the device tree keeps in its text, which
    // must not reach the reported model.
    Write("proc/device-tree/model", std::string("Raspberry Pi 4 Model B Rev 1.4\0", 31));
    LinuxDeviceInfo device(root.path());
    EXPECT_EQ(device.operatingSystem().rfind("Tiny Linux 1.0 'beta'; Linux ", 0), 0u)
        << device.operatingSystem();
    EXPECT_EQ(device.deviceModel(), "Raspberry Pi 4 Model B Rev 1.4");
    // Unknown memory is reported as 0, but an unknown battery as an empty optional, since 0 would
    // read as a flat one.
    EXPECT_EQ(device.systemMemorySize(), 0);
    EXPECT_FALSE(device.batteryLevel());
}

TEST_F(LinuxDeviceInfoTest, TheBatteryIsReadAgainOnEveryQuestion) {
    Battery("BAT0", "90\n");
    LinuxDeviceInfo device(root.path());
    EXPECT_FLOAT_EQ(device.batteryLevel().value_or(-1), 0.9f);
    // Overwrites the file while the same reader lives on, so a level cached at construction would
    // still show 0.9.
    Battery("BAT0", "15\n");
    EXPECT_FLOAT_EQ(device.batteryLevel().value_or(-1), 0.15f);
}

TEST(LinuxDeviceInfo, DescribesThisMachine) {
    LinuxDeviceInfo device;
    EXPECT_NE(device.operatingSystem().find("Linux"), std::string::npos);
    EXPECT_GT(device.systemMemorySize(), 0);
    EXPECT_FALSE(device.deviceModel().empty());
}

TEST(ScriptedDeviceInfo, ReportsWhatTheTestSets) {
    ScriptedDeviceInfo device;
    device.setOperatingSystem("Android OS 9.0 / API-28");
    device.setSystemMemorySize(1536);
    device.setBatteryLevel(std::nullopt);
    device.setDeviceModel("Budget Phone");
    device.setGraphicsMemorySize(256);
    EXPECT_EQ(device.operatingSystem(), "Android OS 9.0 / API-28");
    EXPECT_EQ(device.systemMemorySize(), 1536);
    EXPECT_FALSE(device.batteryLevel());
    EXPECT_EQ(device.deviceModel(), "Budget Phone");
    EXPECT_EQ(device.graphicsMemorySize(), 256);
}

}  // namespace
}  // namespace engine::testing
