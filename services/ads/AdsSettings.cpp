/*
 * Converts between an ads-settings asset and JSON in both directions. RegisterLoader hooks
 * FromJson into the resource system and logs its error text when no object comes back. The rule
 * part of the document is handed to DeviceSettingsJson, while the list of device models is checked
 * and written here.
 */
#include "services/ads/AdsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "services/ads/DeviceSettingsJson.h"

std::string AdsSettings::DeviceSettingsJsonText() const {
    return DeviceSettingsJson::Write(deviceSettings);
}

std::string AdsSettings::LowEndDevicesJsonText() const {
    nlohmann::json document = {{"Devices", lowEndDevices}};
    // The replace handler puts U+FFFD in place of bytes that are not valid UTF-8, where the
    // default handler would throw.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AdsSettings::RegisterLoader() {
    engine::Resources::RegisterJsonLoader<AdsSettings>(
        [](const nlohmann::json& document) -> std::unique_ptr<AdsSettings> {
            std::string error;
            std::unique_ptr<AdsSettings> settings = FromJson(document, error);
            if (!settings) engine::Log::Error("Ads settings asset is not readable: {}", error);
            return settings;
        });
}

std::unique_ptr<AdsSettings> AdsSettings::FromJson(const nlohmann::json& document,
                                                   std::string& error) {
    if (!document.is_object()) {
        error = "the asset is not a JSON object";
        return nullptr;
    }
    auto settings = std::make_unique<AdsSettings>();
    auto rules = document.find("deviceSettings");
    if (rules != document.end()) {
        // A key that is present must hold a rule document, so null fails here. Paths in the error
        // start at that document, not at the asset root.
        std::optional<DeviceSettings> parsed = DeviceSettingsJson::FromJson(*rules, error);
        if (!parsed) return nullptr;
        settings->deviceSettings = *parsed;
    }
    auto devices = document.find("lowEndDevices");
    if (devices == document.end()) return settings;
    // A value that is not an object yields end(), so the one test below covers both a wrong type
    // and a missing Devices key.
    auto list = devices->is_object() ? devices->find("Devices") : devices->end();
    if (list == devices->end() || !list->is_array()) {
        error = "/lowEndDevices is not {\"Devices\": [...]}";
        return nullptr;
    }
    for (const nlohmann::json& model : *list) {
        if (!model.is_string()) {
            error = "/lowEndDevices/Devices holds a value that is not a model name";
            return nullptr;
        }
        settings->lowEndDevices.push_back(model.get<std::string>());
    }
    return settings;
}
