#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

// Checked reads of the outfit data files: a value that does not fit throws BadField naming
// where it sits ("outfits[2].colors[1]"), so that the loader can log one line and give up.
namespace jsonfields {

struct BadField : std::runtime_error {
    BadField(const std::string& field, const std::string& problem)
        : std::runtime_error(field + ": " + problem) {}
};

// The document, or none once it has logged that the text of `fileName` is not JSON.
std::optional<nlohmann::json> Parse(const std::string& text, const std::string& fileName);
float Number(const nlohmann::json& object, const char* key, const std::string& where,
             float fallback);
std::string Text(const nlohmann::json& value, const std::string& field);
engine::Color ParseColor(const nlohmann::json& value, const std::string& field);
engine::Vector3 Vector3Of(const nlohmann::json& object, const char* key, const std::string& where,
                          engine::Vector3 fallback);
engine::Vector2 Vector2Of(const nlohmann::json& object, const char* key, const std::string& where,
                          engine::Vector2 fallback);
// "#rrggbbaa".
std::string Hex(engine::Color color);
// The float as an author typed it (six significant digits), not its nearest double.
double Plain(float value);
// "where.key", or "key" at the top.
std::string Field(const std::string& where, const std::string& key);

}  // namespace jsonfields
