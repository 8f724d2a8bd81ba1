#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "services/ads/DeviceSettings.h"

// The device-tier rule document (JSON, root `DeviceSettingsJson`) read into typed rules and
// written back. The text comes from outside (remote configuration), so reading never throws:
// anything that is not such a document yields nothing and a one-line reason. Keys left out keep
// their defaults; versions and the platform are read from their names or their numbers.
class DeviceSettingsJson {
public:
    static std::optional<DeviceSettings> Parse(std::string_view text, std::string& error);
    static std::optional<DeviceSettings> FromJson(const nlohmann::json& document,
                                                  std::string& error);
    // Names for versions and the platform; each rule carries its battery threshold both at the
    // rule level (where the reader takes it from) and in its hardware record.
    static std::string Write(const DeviceSettings& settings);
};
