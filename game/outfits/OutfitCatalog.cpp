/*
 * Keeps one process-wide list of piece names and loads templates just for names on it.
 */
#include "game/outfits/OutfitCatalog.h"

#include <algorithm>
#include <map>

#include "engine/assets/Resources.h"

namespace {

// Built on first use, so names can be added even during static initialisation.
std::vector<std::string>& Registry() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

// A repeated name is ignored, so Names keeps first-registration order.
void OutfitCatalog::Add(std::string name) {
    if (!Has(name)) Registry().push_back(std::move(name));
}

const std::vector<std::string>& OutfitCatalog::Names() {
    return Registry();
}

bool OutfitCatalog::Has(std::string_view name) {
    return std::find(Registry().begin(), Registry().end(), name) != Registry().end();
}

engine::Ref<engine::GameObject> OutfitCatalog::Load(std::string_view name) {
    // An unregistered name gives null without asking Resources.
    if (!Has(name)) return {};
    return engine::Resources::Load<engine::GameObject>(std::string(kPathPrefix) +
                                                       std::string(name));
}
