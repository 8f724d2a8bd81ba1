/*
 * Builds the clothing records from JSON and answers lookups by slot or name. Resources runs the
 * reader that RegisterLoader() installs, so registration has to come before Load(). Read() turns
 * each list entry into a record through Record() and Template(), whose BadField exceptions drop
 * that one entry. records_ owns the data, while wearables points at the same records in file order
 * and is what the lookups walk.
 */
#include "game/outfits/WearablesDatabase.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/outfits/DummyWearable.h"
#include "game/outfits/JsonFields.h"
#include "game/outfits/Wearable.h"

using jsonfields::BadField;
using nlohmann::json;

namespace {

// Resolves one template path of a record. A missing key and a path that loads nothing both throw,
// so the returned Ref is not empty.
engine::Ref<engine::GameObject> Template(const json& record, const char* key,
                                         const std::string& where) {
    std::string field = jsonfields::Field(where, key);
    auto it = record.find(key);
    if (it == record.end()) throw BadField(field, "missing");
    std::string path = jsonfields::Text(*it, field);
    engine::Ref<engine::GameObject> found = engine::Resources::Load<engine::GameObject>(path);
    if (!found) throw BadField(field, "no template at '" + path + "'");
    return found;
}

// The templates are altered after the last check that can throw, so a rejected record leaves them
// untouched. Their data points at the returned object, which the caller has to keep alive.
std::unique_ptr<WearableData> Record(const json& record, const std::string& where) {
    if (!record.is_object()) throw BadField(where, "not an object");
    auto data = std::make_unique<WearableData>();
    auto name = record.find("wearableName");
    if (name == record.end()) throw BadField(where + ".wearableName", "missing");
    data->wearableName = jsonfields::Text(*name, where + ".wearableName");
    data->name = data->wearableName;
    auto type = record.find("type");
    std::string typeName =
        type == record.end() ? std::string() : jsonfields::Text(*type, where + ".type");
    std::optional<OutfitType> slot = ParseOutfitType(typeName);
    if (!slot) throw BadField(where + ".type", "no slot named '" + typeName + "'");
    data->type = *slot;
    data->dummyWearable = Template(record, "dummyWearable", where);
    data->wearable = Template(record, "wearable", where);
    data->nakedBodyPart = Template(record, "nakedBodyPart", where);
    data->wearableOutline = Template(record, "wearableOutline", where);
    // The worn and loose templates know their record, so every copy made of them does too.
    if (auto* worn = data->wearable->GetComponent<Wearable>()) worn->data = data.get();
    if (auto* loose = data->dummyWearable->GetComponent<DummyWearable>()) loose->data = data.get();
    return data;
}

}  // namespace

void WearablesDatabase::RegisterLoader() {
    engine::Resources::RegisterLoader<WearablesDatabase>(
        {"json"}, [](const engine::AssetFile& file) { return Read(file.bytes, file.fileName); });
}

// Held for the current world: the records live as long as the database, and worn items and
// their templates point at them.
WearablesDatabase* WearablesDatabase::Load() {
    // A failed load leaves this empty, so the next call tries again.
    static engine::Ref<WearablesDatabase> held;
    if (!held) held = engine::Resources::Load<WearablesDatabase>(kPath);
    return held.get();
}

std::unique_ptr<WearablesDatabase> WearablesDatabase::Read(const std::string& text,
                                                           const std::string& fileName) {
    std::optional<json> parsed = jsonfields::Parse(text, fileName);
    if (!parsed) return nullptr;
    const json& document = *parsed;
    auto list = document.is_object() ? document.find("wearables") : document.end();
    if (list == document.end() || !list->is_array()) {
        engine::Log::Error("{}: wearables: not a list", fileName);
        return nullptr;
    }
    auto database = std::make_unique<WearablesDatabase>();
    for (size_t i = 0; i < list->size(); ++i) {
        // With five entries and a bad third one, the error names wearables[2], four records remain
        // and the fourth entry lands at index 2.
        try {
            // Each record has its own allocation, so growth of the vector leaves the pointers held
            // by templates and wearables valid.
            database->records_.push_back(
                Record((*list)[i], "wearables[" + std::to_string(i) + "]"));
            database->wearables.emplace_back(database->records_.back().get());
        } catch (const BadField& error) {
            engine::Log::Error("{}: {}", fileName, error.what());
        }
    }
    return database;
}

// With several items for a slot, the first in file order wins.
WearableData* WearablesDatabase::GetWearableByType(OutfitType type) const {
    for (const engine::Ref<WearableData>& data : wearables) {
        if (data && data->type == type) return data.get();
    }
    return nullptr;
}

WearableData* WearablesDatabase::GetRandomWearableByType(OutfitType type) const {
    std::vector<WearableData*> matches;
    for (const engine::Ref<WearableData>& data : wearables) {
        if (data && data->type == type) matches.push_back(data.get());
    }
    if (matches.empty()) return nullptr;
    // Range must leave out its upper bound: three matches allow index 0, 1 or 2.
    return matches[engine::Random::Range(0, static_cast<int>(matches.size()))];
}

// The comparison is exact and case-sensitive; of two records with the same name the first is
// found.
WearableData* WearablesDatabase::GetWearableByName(std::string_view name) const {
    for (const engine::Ref<WearableData>& data : wearables) {
        if (data && data->wearableName == name) return data.get();
    }
    return nullptr;
}
