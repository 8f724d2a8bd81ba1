/*
 * Reads the rules table from JSON and turns each entry into an id with its three loaded sprites,
 * in the table's order.
 */
#include "scenes/game/RulePictures.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "scenes/game/SceneKit.h"

std::vector<RulePicture> LoadRulePictures() {
    std::vector<RulePicture> pictures;
    engine::Ref<engine::TextAsset> table =
        engine::Resources::Load<engine::TextAsset>("rules/rules");
    if (!table) return pictures;
    try {
        nlohmann::json document = nlohmann::json::parse(table->text());
        // The at() and get() calls throw on a missing key or a wrong type, so one bad entry ends
        // the whole read.
        for (const nlohmann::json& rule : document.at("rules")) {
            const nlohmann::json& files = rule.at("files");
            pictures.push_back({rule.at("id").get<std::string>(),
                                scenekit::LoadSprite(files.at("plain").get<std::string>()),
                                scenekit::LoadSprite(files.at("allowed").get<std::string>()),
                                scenekit::LoadSprite(files.at("forbidden").get<std::string>())});
        }
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error("Rules table rules/rules is unreadable: {}", error.what());
        // Drops the rules read before the error, so callers get the full table or nothing. A
        // picture that fails to load is no such error: its pointer is null and the rule stays.
        pictures.clear();
    }
    return pictures;
}
