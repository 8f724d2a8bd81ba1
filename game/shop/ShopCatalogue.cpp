/*
 * Turns the catalogue's JSON text into a list of template paths: Load fetches the asset and hands
 * its text to Read, which checks the shape and keeps the usable entries.
 */
#include "game/shop/ShopCatalogue.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

std::vector<std::string> ShopCatalogue::Read(const std::string& text, std::string& error) {
    std::vector<std::string> paths;
    // Exceptions are off, so malformed text gives a discarded value, which is no object and ends
    // in the same error as a wrong shape.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("items") || !document["items"].is_array()) {
        error = "the catalogue needs an object with an \"items\" list";
        return paths;
    }
    int index = 0;
    for (const nlohmann::json& item : document["items"]) {
        if (item.is_string() && !item.get<std::string>().empty()) {
            paths.push_back(item.get<std::string>());
        } else {
            engine::Log::Warning("{}: items[{}] is not a template path; left out", kPath, index);
        }
        // Rejected entries count too, so a warning names the position in the file's list.
        ++index;
    }
    return paths;
}

std::vector<std::string> ShopCatalogue::Load() {
    engine::Ref<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(kPath);
    if (!asset) {
        engine::Log::Error("{}: missing; the shop's racks stay empty", kPath);
        return {};
    }
    std::string error;
    std::vector<std::string> paths = Read(asset->text(), error);
    if (!error.empty()) engine::Log::Error("{}: {}; the shop's racks stay empty", kPath, error);
    return paths;
}
