#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/outfits/OutfitType.h"
#include "game/outfits/WearableData.h"

// Every clothing item's record, in search order. Loaded from "Wardrobe/Wearables"
// (docs/outfits-formats.md); a record naming a template that does not exist is left out with
// one error line naming the file and the field.
class WearablesDatabase : public engine::Object {
public:
    static constexpr const char* kPath = "Wardrobe/Wearables";

    std::vector<engine::Ref<WearableData>> wearables;

    static void RegisterLoader();
    // The shipped database, or null when it cannot be loaded.
    static WearablesDatabase* Load();
    static std::unique_ptr<WearablesDatabase> Read(const std::string& text,
                                                   const std::string& fileName);

    WearableData* GetWearableByType(OutfitType type) const;
    WearableData* GetRandomWearableByType(OutfitType type) const;
    WearableData* GetWearableByName(std::string_view name) const;

private:
    std::vector<std::unique_ptr<WearableData>> records_;
};
