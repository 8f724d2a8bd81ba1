/*
 * Reads typed values out of parsed outfit JSON and formats values for writing back. Parse turns
 * text into a document and logs a syntax error itself, while the readers throw BadField for a
 * value of the wrong form. A missing optional key is no error and gives the caller's fallback. Hex
 * and Plain go the other way, and ParseColor accepts what Hex writes.
 */
#include "game/outfits/JsonFields.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace jsonfields {

// Just syntax errors become nullopt, empty text among them. A document holding the single word
// null still yields a value.
std::optional<nlohmann::json> Parse(const std::string& text, const std::string& fileName) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        engine::Log::Error("{}: not JSON: {}", fileName, error.what());
        return std::nullopt;
    }
}

std::string Field(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

// An absent key gives the fallback, but a key present with null or a quoted number throws. A value
// that is no object has no keys to find, so it gives the fallback too.
float Number(const nlohmann::json& object, const char* key, const std::string& where,
             float fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw BadField(Field(where, key), "not a number");
    return it->get<float>();
}

std::string Text(const nlohmann::json& value, const std::string& field) {
    if (!value.is_string()) throw BadField(field, "not a string");
    return value.get<std::string>();
}

engine::Color ParseColor(const nlohmann::json& value, const std::string& field) {
    std::string hex = Text(value, field);
    bool digits = hex.size() == 7 || hex.size() == 9;
    // Runs just for a length of 7 or 9 and stops at the first character that is no hex digit. The
    // cast is needed because isxdigit is undefined for negative char values.
    for (size_t i = 1; digits && i < hex.size(); ++i)
        digits = std::isxdigit(static_cast<unsigned char>(hex[i])) != 0;
    if (!digits || hex[0] != '#') throw BadField(field, "'" + hex + "' is not a #rrggbb colour");
    return engine::Color::FromHex(hex.c_str());
}

namespace {

// The result points into `object`, so it is valid just as long as that document lives. Null means
// the key is absent, while a wrong length or a non-number element throws.
const nlohmann::json* Numbers(const nlohmann::json& object, const char* key,
                              const std::string& where, size_t count) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    bool fits = it->is_array() && it->size() == count;
    for (size_t i = 0; fits && i < count; ++i)
        fits = (*it)[i].is_number();
    if (!fits)
        throw BadField(Field(where, key), "not a list of " + std::to_string(count) + " numbers");
    return &*it;
}

}  // namespace

engine::Vector3 Vector3Of(const nlohmann::json& object, const char* key, const std::string& where,
                          engine::Vector3 fallback) {
    const nlohmann::json* v = Numbers(object, key, where, 3);
    return v ? engine::Vector3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>())
             : fallback;
}

engine::Vector2 Vector2Of(const nlohmann::json& object, const char* key, const std::string& where,
                          engine::Vector2 fallback) {
    const nlohmann::json* v = Numbers(object, key, where, 2);
    return v ? engine::Vector2((*v)[0].get<float>(), (*v)[1].get<float>()) : fallback;
}

// Clamping comes first so that each channel fits two digits: 0.5 gives 127.5, rounds to 128 and
// prints as 80, while 1.7 prints as ff.
std::string Hex(engine::Color color) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    // Nine characters and the terminator fill this exactly.
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(color.r), byte(color.g),
                  byte(color.b), byte(color.a));
    return text;
}

// 0.1f widened directly would be written as 0.10000000149011612, but by way of the text "0.1" it
// becomes the double 0.1. Digits past the sixth are lost: 1234567 becomes 1234570.
double Plain(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::strtod(text, nullptr);
}

}  // namespace jsonfields
