#pragma once

#include <vector>

#include "services/ads/AdsControl.h"
#include "services/ads/DeviceHardwareSettings.h"
#include "services/ads/DeviceOs.h"

// One operating-system version's hardware rule.
template <class Os>
struct DeviceRule {
    Os os = Os::Any;
    DeviceHardwareSettings deviceHardware;

    bool operator==(const DeviceRule&) const = default;
};

// The device-tier rules in typed form: the versions as values, each rule's battery threshold
// already inside its hardware record.
struct DeviceSettings {
    DevicePlatform platform = DevicePlatform::Android;
    std::vector<DeviceRule<AndroidOS>> androidSettings;
    std::vector<DeviceRule<IOSOS>> iosSettings;  // carried, not evaluated
    AdsControl allDevicesSettings;
    AdsControl lowEndDeviceSettings;
    AdsControl limitadsettings;
    AdsControl lowMemorySettings;  // carried, not applied

    bool operator==(const DeviceSettings&) const = default;
};
