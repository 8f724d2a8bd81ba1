#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/DeviceInfo.h"

namespace engine {

// The Linux machine the game runs on: /etc/os-release and uname for the system, /proc/meminfo
// for memory, /sys/class/power_supply for the battery, the firmware's product name (or the
// device tree's model) for the model. `root` stands in for "/" in tests.
class LinuxDeviceInfo : public DeviceInfo {
public:
    explicit LinuxDeviceInfo(std::filesystem::path root = "/");

    std::string operatingSystem() const override { return operatingSystem_; }
    int systemMemorySize() const override { return systemMemorySize_; }
    // Read on every call: it changes while the game runs.
    std::optional<float> batteryLevel() const override;
    std::string deviceModel() const override { return deviceModel_; }

private:
    std::string ReadOperatingSystem() const;
    int ReadSystemMemory() const;
    std::string ReadDeviceModel() const;

    std::filesystem::path root_;
    std::string operatingSystem_;
    int systemMemorySize_;
    std::string deviceModel_;
};

}  // namespace engine
