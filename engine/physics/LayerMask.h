#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 layers of the project, by number and by name. The built-in names are 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the game names the others.
// Names are project settings: they outlive worlds.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int Everything = -1;
    static constexpr int Nothing = 0;

    int value = 0;

    // -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && (mask & (1 << layer)) != 0;
    }
};

}  // namespace engine
