/*
 * Turns a preset's JSON text into a Pellow_CharacterObject and back. Reading is strict about what
 * is present and lenient about what is absent: a malformed field throws BadField with its path,
 * which Read logs before giving up the whole preset, while a missing list stays empty. Pieces are
 * stored by name and looked up in OutfitCatalog, so the catalogue must know them when a preset is
 * read. Read and Write walk the same kFloats table, so a float added there is both loaded and
 * saved.
 */
#include "game/outfits/PresetJson.h"

#include <nlohmann/json.hpp>

#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "game/outfits/JsonFields.h"
#include "game/outfits/OutfitCatalog.h"

using jsonfields::BadField;
using nlohmann::json;

namespace presetjson {

namespace {

using Preset = Pellow_CharacterObject;

// Every float of a preset, by its key.
const std::pair<const char*, float Preset::*> kFloats[] = {
    {"Gender", &Preset::Gender},
    {"ChestSize", &Preset::ChestSize},
    {"FaceShape", &Preset::FaceShape},
    {"height", &Preset::height},
    {"headSize", &Preset::headSize},
    {"shoulderWidth", &Preset::shoulderWidth},
    {"LashLength", &Preset::LashLength},
    {"BrowSize", &Preset::BrowSize},
    {"EarTipLength", &Preset::EarTipLength},
    {"EyeSocketRotation", &Preset::EyeSocketRotation},
    {"EyeUp", &Preset::EyeUp},
    {"EyeDown", &Preset::EyeDown},
    {"EyeSquare", &Preset::EyeSquare},
    {"NoseWidth", &Preset::NoseWidth},
    {"NoseUp", &Preset::NoseUp},
    {"NoseDown", &Preset::NoseDown},
    {"NoseBridgeAngle", &Preset::NoseBridgeAngle},
    {"MouthWide", &Preset::MouthWide},
    {"MouthThin", &Preset::MouthThin},
    {"pupilSize", &Preset::pupilSize},
    {"irisSize", &Preset::irisSize},
    {"outerIrisColorSharpness", &Preset::outerIrisColorSharpness},
    {"innerIrisColorShapness", &Preset::innerIrisColorShapness},
};

// The limit is an upper bound only: with `most` at 4, two colours pass and five throw. Shorter
// lists are fine because applying them sets just the colours they have.
std::vector<engine::Color> Colors(const json& object, const char* key, const std::string& where,
                                  size_t most) {
    std::string field = jsonfields::Field(where, key);
    auto it = object.find(key);
    // A missing key means no colours, but an explicit null is not a list and throws below.
    if (it == object.end()) return {};
    if (!it->is_array() || it->size() > most)
        throw BadField(field, "not a list of at most " + std::to_string(most) + " colours");
    std::vector<engine::Color> colors;
    for (size_t k = 0; k < it->size(); ++k)
        colors.push_back(jsonfields::ParseColor((*it)[k], field + "[" + std::to_string(k) + "]"));
    return colors;
}

OufitParam Piece(const json& record, const std::string& where) {
    // On a list, find() would simply return end(), and the error would then wrongly speak of a
    // missing type.
    if (!record.is_object()) throw BadField(where, "not an object");
    auto type = record.find("type");
    if (type == record.end()) throw BadField(where + ".type", "missing");
    std::string typeName = jsonfields::Text(*type, where + ".type");
    // The match is exact, so "hat" is refused where "Hat" is accepted.
    std::optional<OutfitType> slot = ParseOutfitType(typeName);
    if (!slot) throw BadField(where + ".type", "no slot named '" + typeName + "'");
    OufitParam piece{*slot, {}};
    auto outfit = record.find("outfit");
    // A missing or null outfit is valid and leaves piece.outfit empty, which tells
    // LoadCharacterAsync to clear the slot. A name the catalogue cannot find is an error instead,
    // so a typing mistake does not silently undress the character.
    if (outfit != record.end() && !outfit->is_null()) {
        std::string name = jsonfields::Text(*outfit, where + ".outfit");
        piece.outfit = OutfitCatalog::Load(name);
        if (!piece.outfit) throw BadField(where + ".outfit", "no piece named '" + name + "'");
    }
    piece.colors = Colors(record, "colors", where, OufitParam::kColorCount);
    return piece;
}

void ReadPieces(const json& document, Preset& preset, const std::string& fileName) {
    auto list = document.find("outfits");
    if (list == document.end()) return;
    if (!list->is_array()) throw BadField("outfits", "not a list");
    std::set<OutfitType> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string where = "outfits[" + std::to_string(i) + "]";
        OufitParam piece = Piece((*list)[i], where);
        // insert() reports false for a slot already seen. The repeat is only warned about; both
        // records stay in the list, in file order.
        if (!seen.insert(piece.type).second) {
            engine::Log::Warning("{}: {}: a second {} record; the last one wins", fileName, where,
                                 OutfitTypeName(piece.type));
        }
        preset.outfits.push_back(std::move(piece));
    }
}

void ReadFields(const json& document, Preset& preset, const std::string& fileName) {
    // Without this test a top-level list would look like an object with no fields, since find()
    // returns end() on it.
    if (!document.is_object()) throw BadField("(top)", "not an object");
    ReadPieces(document, preset, fileName);
    preset.SkinColor = Colors(document, "SkinColor", "", Preset::kSkinColorCount);
    preset.EyeColor = Colors(document, "EyeColor", "", Preset::kEyeColorCount);
    // The member's present value goes in as the default. The preset is freshly made, so that is
    // the initial value from the class, such as one for each axis of EyeSocketScale below.
    for (const auto& [key, member] : kFloats)
        preset.*member = jsonfields::Number(document, key, "", preset.*member);
    preset.EyeSocketPosition =
        jsonfields::Vector3Of(document, "EyeSocketPosition", "", preset.EyeSocketPosition);
    preset.EyeSocketScale =
        jsonfields::Vector3Of(document, "EyeSocketScale", "", preset.EyeSocketScale);
    preset.innerIrisColorOffset =
        jsonfields::Vector2Of(document, "innerIrisColorOffset", "", preset.innerIrisColorOffset);
}

json ColorList(const std::vector<engine::Color>& colors) {
    // Starts as an explicit array: a default json is null, and an empty colour list written as
    // null would be refused by Colors on reading.
    json list = json::array();
    for (engine::Color color : colors)
        list.push_back(jsonfields::Hex(color));
    return list;
}

}  // namespace

std::unique_ptr<Pellow_CharacterObject> Read(const std::string& text, const std::string& fileName) {
    std::optional<json> document = jsonfields::Parse(text, fileName);
    if (!document) return nullptr;
    // Filled step by step but returned only when complete; on a BadField the unique_ptr frees the
    // partial preset. Other exception types are not caught here.
    auto preset = std::make_unique<Pellow_CharacterObject>();
    try {
        ReadFields(*document, *preset, fileName);
    } catch (const BadField& error) {
        engine::Log::Error("{}: {}", fileName, error.what());
        return nullptr;
    }
    return preset;
}

json Write(const Pellow_CharacterObject& preset) {
    json document;
    // An explicit array for the same reason as in ColorList: a preset without pieces must write []
    // because ReadPieces rejects null.
    json pieces = json::array();
    for (const OufitParam& piece : preset.outfits) {
        // An empty slot is written as null and so reads back as empty. For a piece, the template's
        // own name is written, and it has to be one OutfitCatalog::Load finds, or the whole file
        // fails to read.
        pieces.push_back({{"type", OutfitTypeName(piece.type)},
                          {"outfit", piece.outfit ? json(piece.outfit->name) : json(nullptr)},
                          {"colors", ColorList(piece.colors)}});
    }
    document["outfits"] = pieces;
    document["SkinColor"] = ColorList(preset.SkinColor);
    document["EyeColor"] = ColorList(preset.EyeColor);
    using jsonfields::Plain;
    for (const auto& [key, member] : kFloats)
        document[key] = Plain(preset.*member);
    const engine::Vector3& p = preset.EyeSocketPosition;
    const engine::Vector3& s = preset.EyeSocketScale;
    // Components go out in the order x, y, z as a list, not as an object with named axes.
    document["EyeSocketPosition"] = {Plain(p.x), Plain(p.y), Plain(p.z)};
    document["EyeSocketScale"] = {Plain(s.x), Plain(s.y), Plain(s.z)};
    document["innerIrisColorOffset"] = {Plain(preset.innerIrisColorOffset.x),
                                        Plain(preset.innerIrisColorOffset.y)};
    return document;
}

}  // namespace presetjson
