/*
 * Holds the device facts in plain fields that a test sets and the engine reads through the
 * DeviceInfo interface, so a change shows at the next read. Nothing is read from the real machine,
 * and the defaults already describe a complete device, so a test sets only what it cares about.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/platform/DeviceInfo.h"

namespace engine {

// A device made up by a test.
class ScriptedDeviceInfo : public DeviceInfo {
public:
    std::string operatingSystem() const override { return operatingSystem_; }
    int systemMemorySize() const override { return systemMemorySize_; }
    std::optional<float> batteryLevel() const override { return batteryLevel_; }
    std::string deviceModel() const override { return deviceModel_; }

    void setOperatingSystem(std::string text) { operatingSystem_ = std::move(text); }
    void setSystemMemorySize(int megabytes) { systemMemorySize_ = megabytes; }
    // Passing std::nullopt makes batteryLevel() return no value.
    void setBatteryLevel(std::optional<float> level) { batteryLevel_ = level; }
    void setDeviceModel(std::string model) { deviceModel_ = std::move(model); }

private:
    std::string operatingSystem_ = "Android OS 12 / API-31";
    int systemMemorySize_ = 4096;
    std::optional<float> batteryLevel_ = 1.0f;
    std::string deviceModel_ = "Scripted Phone";
};

}  // namespace engine
