#pragma once

#include <optional>
#include <string>

#include "engine/core/Vector3.h"

// The shop corner's look targets for scripts and the built-in player: "buy1" … "buy4" (the buy
// button of that rack), "shop-left" and "shop-right" (the page buttons), "rack1" … "rack4" (the
// item on that rack).
struct ShopTargets {
    static bool IsKnown(const std::string& word);
    // Where the target is now; nullopt outside the game scene or while it is not there.
    static std::optional<engine::Vector3> Resolve(const std::string& word);
};
