#pragma once

#include <optional>
#include <string>

enum class DevicePlatform { Android = 0, Ios = 1 };

enum class AndroidOS {
    Any = 0,
    Android_5_0 = 1,
    Android_5_1 = 2,
    Android_6_0 = 3,
    Android_7_0 = 4,
    Android_7_1 = 5,
    Android_8_0 = 6,
    Android_8_1 = 7,
    Android_9_0 = 8,
    Android_10 = 9,
    Android_11 = 10,
    Android_12 = 11,
};

enum class IOSOS {
    Any = 0,
    IOS_11 = 1,
    IOS_12 = 2,
    IOS_13 = 3,
    IOS_14 = 4,
    IOS_15 = 5,
    IOS_16 = 6
};

// Value names as the rule document writes them ("Android_9_0"), and back. Parsing accepts a
// name or the value's number.
const char* DevicePlatformName(DevicePlatform platform);
const char* AndroidOSName(AndroidOS os);
const char* IOSOSName(IOSOS os);
std::optional<DevicePlatform> ParseDevicePlatform(const std::string& name);
std::optional<AndroidOS> ParseAndroidOS(const std::string& name);
std::optional<IOSOS> ParseIOSOS(const std::string& name);
std::optional<DevicePlatform> DevicePlatformFromNumber(long long value);
std::optional<AndroidOS> AndroidOSFromNumber(long long value);
std::optional<IOSOS> IOSOSFromNumber(long long value);

// The text that must occur in the device's operating-system description for a rule of this
// version to match ("Android OS 9.0"); empty for Any.
const char* AndroidOSSearchText(AndroidOS os);
