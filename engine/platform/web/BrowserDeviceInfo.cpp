#include "engine/platform/web/BrowserDeviceInfo.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace engine {

namespace {

// Browsers that do not say how much memory the device has are taken for a phone of 4 GB.
constexpr int kUnknownMemoryMegabytes = 4096;

// What the page's navigator says; outside a page (the test programs under node) it says nothing.
EM_JS(char*, DescribeSystem, (), {
    const agent = typeof navigator == 'undefined' ? {} : navigator;
    const data = agent.userAgentData || {};
    const platform = data.platform || agent.platform || 'an unknown system';
    return stringToNewUTF8('Browser on ' + platform + ' (' + (agent.userAgent || 'no user agent') +
                           ')');
});

EM_JS(int, DeviceMemoryMegabytes, (), {
    const agent = typeof navigator == 'undefined' ? {} : navigator;
    return agent.deviceMemory ? Math.round(agent.deviceMemory * 1024) : 0;
});

EM_JS(int, IsPhone, (), {
    const data = typeof navigator == 'undefined' ? undefined : navigator.userAgentData;
    return data && data.mobile ? 1 : 0;
});

// The battery answers asynchronously; the level is read from what it last said.
EM_JS(void, WatchBattery, (), {
    if (typeof navigator == 'undefined' || !navigator.getBattery) return;
    navigator.getBattery().then(function(battery) { Module.doorkeeperBattery = battery; });
});

EM_JS(double, LastBatteryLevel, (),
      { return Module.doorkeeperBattery ? Module.doorkeeperBattery.level : -1; });

std::string Adopt(char* text) {
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return owned ? std::string(owned.get()) : std::string();
}

}  // namespace

BrowserDeviceInfo::BrowserDeviceInfo()
    : operatingSystem_(Adopt(DescribeSystem())),
      systemMemorySize_(DeviceMemoryMegabytes()),
      deviceModel_(IsPhone() ? "Phone browser" : "Browser") {
    if (systemMemorySize_ <= 0) systemMemorySize_ = kUnknownMemoryMegabytes;
    WatchBattery();
}

std::optional<float> BrowserDeviceInfo::batteryLevel() const {
    double level = LastBatteryLevel();
    if (level < 0.0) return std::nullopt;
    return static_cast<float>(level);
}

}  // namespace engine
