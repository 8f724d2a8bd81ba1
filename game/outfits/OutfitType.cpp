/*
 * Converts slots to their data-file names and back through one table indexed by slot number.
 */
#include "game/outfits/OutfitType.h"

#include <array>

namespace {

// The order must follow the enum's values: Hat is 8, so "Hat" sits at index 8.
constexpr std::array<std::string_view, kOutfitTypeCount> kNames{
    "Face", "Head",      "HairFront", "HairBack", "Top",   "Bottom",
    "Feet", "LowerFace", "Hat",       "Overall",  "Gloves"};

}  // namespace

std::string_view OutfitTypeName(OutfitType type) {
    auto index = static_cast<size_t>(type);
    // A negative value wraps to a huge index and also gives "?", which does not parse back.
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

std::optional<OutfitType> ParseOutfitType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<OutfitType>(i);
    }
    return std::nullopt;
}
