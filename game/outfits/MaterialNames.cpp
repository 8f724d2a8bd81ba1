/*
 * Sorts materials into skin, outfit and other by their names alone, and builds the material list
 * for clothing shown without a body.
 */
#include "game/outfits/MaterialNames.h"

namespace materialnames {

// The view points into the caller's string. With no second "_", as in "Hat_Outfit", the inner find
// gives npos and the whole rest is taken.
std::string_view SecondPart(std::string_view name) {
    size_t first = name.find('_');
    if (first == std::string_view::npos) return {};
    std::string_view rest = name.substr(first + 1);
    return rest.substr(0, rest.find('_'));
}

bool IsSkin(const engine::Material* material) {
    return material != nullptr && SecondPart(material->name) == "Skin";
}

bool IsOutfit(const engine::Material* material) {
    return material != nullptr && SecondPart(material->name) == "Outfit";
}

bool HasSkinInName(const engine::Material* material) {
    return material != nullptr && (material->name.find("skin") != std::string::npos ||
                                   material->name.find("Skin") != std::string::npos);
}

std::vector<engine::Material*> ClothingOnly(const std::vector<engine::Material*>& materials) {
    std::vector<engine::Material*> clothing;
    for (engine::Material* material : materials)
        if (!HasSkinInName(material)) clothing.push_back(material);
    // Leaves before front() would be called on an empty list.
    if (clothing.empty()) return clothing;
    // Keeps one material per original entry: felt, skin, band becomes felt, band, felt.
    while (clothing.size() < materials.size())
        clothing.push_back(clothing.front());
    return clothing;
}

std::string OutfitColor(int k) {
    return "_Color_" + std::to_string(k + 1);
}

}  // namespace materialnames
