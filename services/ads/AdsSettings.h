#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "services/ads/DeviceSettings.h"

// The ads-settings asset: the packaged device-tier rules and the list of low-end device models.
// File form: {"deviceSettings": <rule document>, "lowEndDevices": {"Devices": [model, ...]}}.
class AdsSettings : public engine::Object {
public:
    static constexpr const char* kDefaultPath = "ads/AdsSettings";

    DeviceSettings deviceSettings;
    std::vector<std::string> lowEndDevices;

    // The rules as a rule document, the form the remote value carries.
    std::string DeviceSettingsJsonText() const;
    // {"Devices": [...]}
    std::string LowEndDevicesJsonText() const;

    // Teaches the current world's resources to read the asset from JSON.
    static void RegisterLoader();
    static std::unique_ptr<AdsSettings> FromJson(const nlohmann::json& document,
                                                 std::string& error);
};
