/*
 * Translates platform and operating-system enum values to and from the names and numbers of rule
 * documents. Three constexpr tables drive it, and a value's position in its table is its enum
 * number. The name functions index the tables directly, while the parsing functions go through two
 * shared templates and return nullopt for input that fits no entry.
 */
#include "services/ads/DeviceOs.h"

#include <array>

namespace {

struct AndroidEntry {
    const char* name;
    const char* searchText;
};

// Rows must stay in AndroidOS order, because the enum number is the index: Android_9_0 is 8 and
// finds its text in the ninth row.
constexpr std::array<AndroidEntry, 12> kAndroid{{
    {"Any", ""},
    {"Android_5_0", "Android OS 5.0"},
    {"Android_5_1", "Android OS 5.1"},
    {"Android_6_0", "Android OS 6.0"},
    {"Android_7_0", "Android OS 7.0"},
    {"Android_7_1", "Android OS 7.1"},
    {"Android_8_0", "Android OS 8.0"},
    {"Android_8_1", "Android OS 8.1"},
    {"Android_9_0", "Android OS 9.0"},
    {"Android_10", "Android OS 10"},
    {"Android_11", "Android OS 11"},
    {"Android_12", "Android OS 12"},
}};

constexpr std::array<const char*, 7> kIos{"Any",    "IOS_11", "IOS_12", "IOS_13",
                                          "IOS_14", "IOS_15", "IOS_16"};

constexpr std::array<const char*, 2> kPlatforms{"Android", "Ios"};

template <class Enum, size_t N, class NameOf>
std::optional<Enum> FindName(const std::string& name, NameOf nameOf) {
    // The comparison is exact and case-sensitive, so "android_10" finds nothing. The matching
    // index becomes the enum value.
    for (size_t i = 0; i < N; ++i) {
        if (name == nameOf(i)) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

template <class Enum, size_t N>
std::optional<Enum> FromNumber(long long value) {
    // The range is tested before the cast so that no value without a table row gets out: with 12
    // rows, 11 gives Android_12 and 12 gives nullopt.
    if (value < 0 || value >= static_cast<long long>(N)) return std::nullopt;
    return static_cast<Enum>(value);
}

}  // namespace

const char* DevicePlatformName(DevicePlatform platform) {
    // Here and in the lookups below the argument must be a declared enumerator, since the index is
    // not checked.
    return kPlatforms[static_cast<size_t>(platform)];
}

const char* AndroidOSName(AndroidOS os) {
    return kAndroid[static_cast<size_t>(os)].name;
}

const char* IOSOSName(IOSOS os) {
    return kIos[static_cast<size_t>(os)];
}

const char* AndroidOSSearchText(AndroidOS os) {
    return kAndroid[static_cast<size_t>(os)].searchText;
}

std::optional<DevicePlatform> ParseDevicePlatform(const std::string& name) {
    return FindName<DevicePlatform, kPlatforms.size()>(name,
                                                       [](size_t i) { return kPlatforms[i]; });
}

std::optional<AndroidOS> ParseAndroidOS(const std::string& name) {
    return FindName<AndroidOS, kAndroid.size()>(name, [](size_t i) { return kAndroid[i].name; });
}

std::optional<IOSOS> ParseIOSOS(const std::string& name) {
    return FindName<IOSOS, kIos.size()>(name, [](size_t i) { return kIos[i]; });
}

std::optional<DevicePlatform> DevicePlatformFromNumber(long long value) {
    return FromNumber<DevicePlatform, kPlatforms.size()>(value);
}

std::optional<AndroidOS> AndroidOSFromNumber(long long value) {
    return FromNumber<AndroidOS, kAndroid.size()>(value);
}

std::optional<IOSOS> IOSOSFromNumber(long long value) {
    return FromNumber<IOSOS, kIos.size()>(value);
}
