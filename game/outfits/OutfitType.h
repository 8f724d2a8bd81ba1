#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The slot a clothing piece or body part occupies; one piece per slot.
enum class OutfitType : int32_t {
    Face = 0,
    Head = 1,
    HairFront = 2,
    HairBack = 3,
    Top = 4,
    Bottom = 5,
    Feet = 6,
    LowerFace = 7,
    Hat = 8,
    Overall = 9,
    Gloves = 10,
};

constexpr int kOutfitTypeCount = 11;

// "Hat" for OutfitType::Hat; the names the data files use.
std::string_view OutfitTypeName(OutfitType type);
std::optional<OutfitType> ParseOutfitType(std::string_view name);
