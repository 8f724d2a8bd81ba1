#pragma once

#include "engine/platform/DeviceInfo.h"

namespace engine {

// The device as the browser describes it: the user agent for the system and model, the
// approximate memory the page may know (navigator.deviceMemory, whole gigabytes, capped by the
// browser), and the battery when the browser shares it.
class BrowserDeviceInfo : public DeviceInfo {
public:
    BrowserDeviceInfo();

    std::string operatingSystem() const override { return operatingSystem_; }
    int systemMemorySize() const override { return systemMemorySize_; }
    std::optional<float> batteryLevel() const override;
    std::string deviceModel() const override { return deviceModel_; }

private:
    std::string operatingSystem_;
    int systemMemorySize_;
    std::string deviceModel_;
};

}  // namespace engine
