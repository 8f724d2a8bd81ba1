/*
 * Turns a target word into a position in the shop, looked up anew at each call. IsKnown checks
 * only the spelling and needs no world, so a script can be checked before the game scene exists;
 * Resolve then finds out whether the thing is there.
 */
#include "game/autoplay/ShopTargets.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/outfits/DummyWearable.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopManager.h"

namespace {

// The rack number of "buy2" or "rack2" (0-based), or -1.
int RackOf(const std::string& word, const std::string& prefix) {
    // Exactly one digit from 1 to 9 may follow the prefix: "buy2" gives '2' - '1' = 1, while
    // "buy0" and "buy10" give -1.
    if (word.size() != prefix.size() + 1 || word.rfind(prefix, 0) != 0) return -1;
    int number = word.back() - '1';
    return number >= 0 && number < 9 ? number : -1;
}

const char* PageButtonOf(const std::string& word) {
    if (word == "shop-left") return "Left Button";
    if (word == "shop-right") return "Right Button";
    return nullptr;
}

}  // namespace

bool ShopTargets::IsKnown(const std::string& word) {
    return RackOf(word, "buy") >= 0 || RackOf(word, "rack") >= 0 || PageButtonOf(word) != nullptr;
}

std::optional<engine::Vector3> ShopTargets::Resolve(const std::string& word) {
    engine::World* world = engine::World::TryCurrent();
    ShopManager* shop = world != nullptr ? world->FindObjectOfType<ShopManager>() : nullptr;
    if (shop == nullptr) return std::nullopt;
    if (const char* name = PageButtonOf(word)) {
        for (ShopButton* button : world->FindObjectsOfType<ShopButton>())
            if (button->gameObject().name == name) return button->transform().position();
        return std::nullopt;
    }
    // A word matches one prefix at most and the other gives -1, so the larger value is the rack.
    int rack = std::max(RackOf(word, "buy"), RackOf(word, "rack"));
    // IsKnown lets "rack9" through whatever the shop holds, so the number is checked against the
    // real racks here.
    if (rack < 0 || rack >= static_cast<int>(shop->ItemRacks.size())) return std::nullopt;
    const ItemRack& shelf = shop->ItemRacks[rack];
    if (RackOf(word, "buy") >= 0)
        return shelf.buyButton ? std::optional(shelf.buyButton->transform().position())
                               : std::nullopt;
    return shelf.spanwPoint ? std::optional(shelf.spanwPoint->position()) : std::nullopt;
}
