#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The outfit-piece templates there are, by name: the scene builders register each piece here
// as they register its template at "Outfits/" + name. Presets name pieces this way.
class OutfitCatalog {
public:
    static constexpr const char* kPathPrefix = "Outfits/";

    static void Add(std::string name);
    static const std::vector<std::string>& Names();
    static bool Has(std::string_view name);
    // The template of the piece `name`, or null.
    static engine::Ref<engine::GameObject> Load(std::string_view name);
};
