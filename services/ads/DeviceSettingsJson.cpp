/*
 * Turns rule documents into typed DeviceSettings and back. Parse builds the JSON tree and passes
 * it to FromJson, which sends one Reader through the sections. The Reader keeps the first error
 * and from then on answers lookups with nothing, so the helpers can go on to the next field
 * without testing for it. Write builds the same layout from the key spellings the read helpers
 * look for, so a key changed on one side must be changed on the other.
 */
#include "services/ads/DeviceSettingsJson.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Reads fields of one document, stopping at the first field of the wrong type.
class Reader {
public:
    // Empty means no failure so far. Fail writes it only while ok() holds, so the first reason is
    // the one reported.
    std::string error;

    bool ok() const { return error.empty(); }

    // Common entry of the typed readers. Returns a pointer into the caller's document, or nullptr
    // after an earlier error, for a missing key or for a null value; the typed readers then leave
    // their output as it was.
    const json* Member(const json& object, const char* key, const std::string& path) {
        if (!ok()) return nullptr;
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return nullptr;
        // Recorded before the type check so that Fail can name the field: key "AdDelay" under
        // "/limitadsettings" gives "/limitadsettings/AdDelay".
        lastPath_ = path + "/" + key;
        return &*it;
    }

    void Int(const json& object, const char* key, int& out, const std::string& path) {
        const json* value = Member(object, key, path);
        if (value == nullptr) return;
        std::optional<long long> number = WholeNumber(*value);
        // The range is checked in long long before narrowing: 3000000000 is whole but does not fit
        // an int, so it fails with the same message as 2.5.
        if (!number || *number < std::numeric_limits<int>::min() ||
            *number > std::numeric_limits<int>::max()) {
            Fail("a whole number");
            return;
        }
        out = static_cast<int>(*number);
    }

    void Bool(const json& object, const char* key, bool& out, const std::string& path) {
        const json* value = Member(object, key, path);
        if (value == nullptr) return;
        if (!value->is_boolean()) {
            Fail("true or false");
            return;
        }
        out = value->get<bool>();
    }

    // A value name or its number.
    template <class Enum, class ByName, class ByNumber>
    void Enumeration(const json& object, const char* key, Enum& out, const std::string& path,
                     ByName byName, ByNumber byNumber) {
        const json* value = Member(object, key, path);
        if (value == nullptr) return;
        std::optional<Enum> parsed;
        // Strings are looked up as names only, so "1" fails where the number 1 is accepted. A
        // value that is neither text nor a whole number leaves parsed empty and fails below.
        if (value->is_string()) {
            parsed = byName(value->get_ref<const std::string&>());
        } else if (std::optional<long long> number = WholeNumber(*value)) {
            parsed = byNumber(*number);
        }
        if (!parsed) {
            Fail("a known value name");
            return;
        }
        out = *parsed;
    }

    // A nullptr result stands for absent, null, wrong type or an earlier error alike. Callers just
    // return, and FromJson tells failure from absence by asking ok() at the end.
    const json* Object(const json& object, const char* key, const std::string& path) {
        const json* value = Member(object, key, path);
        if (value != nullptr && !value->is_object()) {
            Fail("an object");
            return nullptr;
        }
        return value;
    }

    const json* Array(const json& object, const char* key, const std::string& path) {
        const json* value = Member(object, key, path);
        if (value != nullptr && !value->is_array()) {
            Fail("an array");
            return nullptr;
        }
        return value;
    }

    void Fail(const char* expected) {
        if (ok()) error = fmt::format("{} is not {}", lastPath_, expected);
    }
    // For array entries, which are not fetched through Member and so have no path recorded yet.
    void FailAt(const std::string& path, const char* expected) {
        lastPath_ = path;
        Fail(expected);
    }

private:
    // Accepts integers and floats without a fraction, so 2048 and 2048.0 read alike while 2048.5
    // gives nullopt.
    static std::optional<long long> WholeNumber(const json& value) {
        if (value.is_number_integer()) {
            // An unsigned number above the long long maximum would not keep its value in the
            // conversion below, so it is refused first.
            if (value.is_number_unsigned() &&
                value.get<unsigned long long>() >
                    static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
                return std::nullopt;
            }
            return value.get<long long>();
        }
        if (value.is_number_float()) {
            double number = value.get<double>();
            // The limit lies just under 2^53, about 9.007e15, up to which a double holds every
            // whole number exactly. It also keeps the cast within the range of long long.
            if (std::isfinite(number) && std::trunc(number) == number &&
                std::fabs(number) < 9.0e15) {
                return static_cast<long long>(number);
            }
        }
        return std::nullopt;
    }

    std::string lastPath_;
};

void ReadLowMemory(Reader& reader, const json& object, const char* key,
                   DeviceLowMemorySettings& out, const std::string& path) {
    const json* settings = reader.Object(object, key, path);
    if (settings == nullptr) return;
    std::string at = path + "/" + key;
    // The flags are read independently, and one that is left out keeps the value already in out,
    // which is false for a new record.
    reader.Bool(*settings, "lowEndDevice", out.lowEndDevice, at);
    reader.Bool(*settings, "limitAds", out.limitAds, at);
}

void ReadHardware(Reader& reader, const json& rule, DeviceHardwareSettings& out,
                  const std::string& path) {
    const json* hardware = reader.Object(rule, "deviceHardware", path);
    // Without this object the rule keeps the struct defaults of 2048 MB system and 512 MB graphics
    // memory, with no flag set. ReadRules settles the battery threshold either way.
    if (hardware == nullptr) return;
    std::string at = path + "/deviceHardware";
    reader.Int(*hardware, "threshold_SystemMemory", out.threshold_SystemMemory, at);
    ReadLowMemory(reader, *hardware, "onLowMemorySettings", out.onLowMemorySettings, at);
    reader.Int(*hardware, "threshold_GraphicsMemory", out.threshold_GraphicsMemory, at);
    ReadLowMemory(reader, *hardware, "onlowGraphicsMemorySettings", out.onlowGraphicsMemorySettings,
                  at);
    reader.Int(*hardware, "threshold_BatteryLevel", out.threshold_BatteryLevel, at);
    ReadLowMemory(reader, *hardware, "onLowBatterySettings", out.onLowBatterySettings, at);
}

template <class Os, class ByName, class ByNumber>
void ReadRules(Reader& reader, const json& document, const char* key,
               std::vector<DeviceRule<Os>>& out, ByName byName, ByNumber byNumber) {
    const json* rules = reader.Array(document, key, "");
    if (rules == nullptr) return;
    // Rules are appended in document order, which CheckDevice later follows. An entry whose field
    // fails is still appended, but the error ends the loop and FromJson drops the whole result.
    for (size_t i = 0; i < rules->size() && reader.ok(); ++i) {
        // Gives error paths a position, such as "/androidSettings/0/os" for the first rule.
        std::string path = fmt::format("/{}/{}", key, i);
        const json& entry = (*rules)[i];
        // A null entry fails here, unlike a null field, which counts as absent.
        if (!entry.is_object()) {
            reader.FailAt(path, "an object");
            return;
        }
        DeviceRule<Os> rule;
        reader.Enumeration(entry, "os", rule.os, path, byName, byNumber);
        ReadHardware(reader, entry, rule.deviceHardware, path);
        // The rule's own battery threshold replaces the one inside its hardware record.
        int battery = 20;
        reader.Int(entry, "threshold_BatteryLevel", battery, path);
        // The nested value is overwritten even when the rule has no threshold of its own: 50 in
        // deviceHardware and no rule-level key gives 20. The nested one is still read, so a wrong
        // type there fails the document.
        rule.deviceHardware.threshold_BatteryLevel = battery;
        out.push_back(rule);
    }
}

void ReadControl(Reader& reader, const json& document, const char* key, AdsControl& out) {
    const json* control = reader.Object(document, key, "");
    // A set that is absent keeps the defaults of AdsControl, and so does each switch left out of a
    // set that is present.
    if (control == nullptr) return;
    std::string at = std::string("/") + key;
    reader.Int(*control, "AdDelay", out.AdDelay, at);
    reader.Int(*control, "firstAppOpenAdSession", out.firstAppOpenAdSession, at);
    reader.Bool(*control, "showAppOpenAfterEveryAd", out.showAppOpenAfterEveryAd, at);
    reader.Bool(*control, "banner", out.banner, at);
    reader.Bool(*control, "adaptiveBanner", out.adaptiveBanner, at);
    reader.Bool(*control, "native", out.native, at);
    reader.Bool(*control, "staticAd", out.staticAd, at);
    reader.Bool(*control, "interstitialAd", out.interstitialAd, at);
    reader.Bool(*control, "RewardedAd", out.RewardedAd, at);
    reader.Bool(*control, "RewardedInterstitialAd", out.RewardedInterstitialAd, at);
    reader.Bool(*control, "ApplovinAppOpenAd", out.ApplovinAppOpenAd, at);
    reader.Bool(*control, "AdmobAppOpenAd", out.AdmobAppOpenAd, at);
}

nlohmann::ordered_json LowMemoryJson(const DeviceLowMemorySettings& settings) {
    return {{"lowEndDevice", settings.lowEndDevice}, {"limitAds", settings.limitAds}};
}

nlohmann::ordered_json HardwareJson(const DeviceHardwareSettings& hardware) {
    return {
        {"threshold_SystemMemory", hardware.threshold_SystemMemory},
        {"onLowMemorySettings", LowMemoryJson(hardware.onLowMemorySettings)},
        {"threshold_GraphicsMemory", hardware.threshold_GraphicsMemory},
        {"onlowGraphicsMemorySettings", LowMemoryJson(hardware.onlowGraphicsMemorySettings)},
        {"threshold_BatteryLevel", hardware.threshold_BatteryLevel},
        {"onLowBatterySettings", LowMemoryJson(hardware.onLowBatterySettings)},
    };
}

template <class Os, class NameOf>
nlohmann::ordered_json RulesJson(const std::vector<DeviceRule<Os>>& rules, NameOf nameOf) {
    // Made an array explicitly so that an empty rule list is written as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const DeviceRule<Os>& rule : rules) {
        // The rule-level copy is what ReadRules uses; without it, a rule with threshold 35 would
        // read back as 20.
        list.push_back({{"os", nameOf(rule.os)},
                        {"deviceHardware", HardwareJson(rule.deviceHardware)},
                        {"threshold_BatteryLevel", rule.deviceHardware.threshold_BatteryLevel}});
    }
    return list;
}

nlohmann::ordered_json ControlJson(const AdsControl& control) {
    return {
        {"AdDelay", control.AdDelay},
        {"firstAppOpenAdSession", control.firstAppOpenAdSession},
        {"showAppOpenAfterEveryAd", control.showAppOpenAfterEveryAd},
        {"banner", control.banner},
        {"adaptiveBanner", control.adaptiveBanner},
        {"native", control.native},
        {"staticAd", control.staticAd},
        {"interstitialAd", control.interstitialAd},
        {"RewardedAd", control.RewardedAd},
        {"RewardedInterstitialAd", control.RewardedInterstitialAd},
        {"ApplovinAppOpenAd", control.ApplovinAppOpenAd},
        {"AdmobAppOpenAd", control.AdmobAppOpenAd},
    };
}

}  // namespace

std::optional<DeviceSettings> DeviceSettingsJson::Parse(std::string_view text, std::string& error) {
    // With false as the last argument, a syntax error gives a discarded value instead of an
    // exception. Empty text ends the same way.
    json document = json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        error = "the text is not JSON";
        return std::nullopt;
    }
    return FromJson(document, error);
}

std::optional<DeviceSettings> DeviceSettingsJson::FromJson(const json& document,
                                                           std::string& error) {
    if (!document.is_object()) {
        error = "the document is not a JSON object";
        return std::nullopt;
    }
    Reader reader;
    // Starts from the struct defaults, so the empty object {} is a valid document that yields
    // exactly those.
    DeviceSettings settings;
    // The parsers are called from lambdas, not passed by address: clang 14 for WebAssembly
    // takes the address of a function whose return type (an optional not yet instantiated in
    // this file) with a mismatched signature, and the linker then turns the call into a trap.
    reader.Enumeration(
        document, "platform", settings.platform, "",
        [](const std::string& name) { return ParseDevicePlatform(name); },
        [](long long number) { return DevicePlatformFromNumber(number); });
    ReadRules(
        reader, document, "androidSettings", settings.androidSettings,
        [](const std::string& name) { return ParseAndroidOS(name); },
        [](long long number) { return AndroidOSFromNumber(number); });
    ReadRules(
        reader, document, "iosSettings", settings.iosSettings,
        [](const std::string& name) { return ParseIOSOS(name); },
        [](long long number) { return IOSOSFromNumber(number); });
    ReadControl(reader, document, "allDevicesSettings", settings.allDevicesSettings);
    ReadControl(reader, document, "lowEndDeviceSettings", settings.lowEndDeviceSettings);
    ReadControl(reader, document, "limitadsettings", settings.limitadsettings);
    ReadControl(reader, document, "lowMemorySettings", settings.lowMemorySettings);
    // One check covers all sections: after a failure the remaining reads do nothing, and the
    // partly filled settings are not returned.
    if (!reader.ok()) {
        error = reader.error;
        return std::nullopt;
    }
    return settings;
}

std::string DeviceSettingsJson::Write(const DeviceSettings& settings) {
    // ordered_json keeps the keys in the order given here, where plain json would sort them by
    // name.
    nlohmann::ordered_json document = {
        {"platform", DevicePlatformName(settings.platform)},
        {"androidSettings", RulesJson(settings.androidSettings, AndroidOSName)},
        {"iosSettings", RulesJson(settings.iosSettings, IOSOSName)},
        {"allDevicesSettings", ControlJson(settings.allDevicesSettings)},
        {"lowEndDeviceSettings", ControlJson(settings.lowEndDeviceSettings)},
        {"limitadsettings", ControlJson(settings.limitadsettings)},
        {"lowMemorySettings", ControlJson(settings.lowMemorySettings)},
    };
    // The strings written come from the fixed name tables, so this dump needs no handler for
    // invalid UTF-8, unlike the one for the device models.
    return document.dump();
}
