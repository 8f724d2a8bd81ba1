#pragma once

// What reaching one hardware threshold marks the device as.
struct DeviceLowMemorySettings {
    bool lowEndDevice = false;
    bool limitAds = false;

    bool operator==(const DeviceLowMemorySettings&) const = default;
};

// The hardware thresholds of one operating-system rule and what each one triggers.
struct DeviceHardwareSettings {
    int threshold_SystemMemory = 2048;  // MB, at or below
    DeviceLowMemorySettings onLowMemorySettings;
    int threshold_GraphicsMemory = 512;  // MB, at or below
    DeviceLowMemorySettings onlowGraphicsMemorySettings;
    int threshold_BatteryLevel = 0;  // percent, at or below
    DeviceLowMemorySettings onLowBatterySettings;

    bool operator==(const DeviceHardwareSettings&) const = default;
};
