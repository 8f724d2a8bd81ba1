#pragma once

#include <optional>
#include <string>

namespace engine {

// What the game may ask about the device (the ads choose their formats by it).
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    // A readable description that names the system and its version.
    virtual std::string operatingSystem() const = 0;
    // Megabytes of main memory.
    virtual int systemMemorySize() const = 0;
    // In [0, 1]; nothing when the device has no battery or does not say.
    virtual std::optional<float> batteryLevel() const = 0;
    virtual std::string deviceModel() const = 0;

    // Megabytes of graphics memory: unknown until the windowed runner reads it from the driver.
    std::optional<int> graphicsMemorySize() const { return graphicsMemorySize_; }
    void setGraphicsMemorySize(int megabytes) { graphicsMemorySize_ = megabytes; }

private:
    std::optional<int> graphicsMemorySize_;
};

}  // namespace engine
