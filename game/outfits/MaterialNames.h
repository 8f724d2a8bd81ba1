#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"

// Authored material names carry their role as the second "_"-separated part:
// "Visitor_Skin_Body" is a skin material, "Fedora_Outfit_Felt" a recolourable clothing one.
namespace materialnames {

// The second "_"-separated part of `name`, or "" when it has fewer than two.
std::string_view SecondPart(std::string_view name);
bool IsSkin(const engine::Material* material);
bool IsOutfit(const engine::Material* material);
// A material whose name holds "skin" or "Skin" (exactly these spellings: "SKIN" is no skin), as
// the clothing of a loose item sees it.
bool HasSkinInName(const engine::Material* material);
// The materials that are not skin in their order, repeated from the first until the list is as
// long as `materials` was: what a loose item shows, with no body under it. Empty when every
// material is skin.
std::vector<engine::Material*> ClothingOnly(const std::vector<engine::Material*>& materials);
// "_Color_1" for k = 0: the colour property a preset's k-th colour of a piece goes to.
std::string OutfitColor(int k);

}  // namespace materialnames
