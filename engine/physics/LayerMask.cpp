/*
 * Translates between layer numbers, names and bit masks over one shared table, which SetLayerName
 * edits in place. Lookups scan from layer 0 up, so the lower number wins when two layers share a
 * name.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <cassert>

namespace engine {

namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> initial;
        initial[0] = "Default";
        initial[1] = "TransparentFX";
        initial[2] = "Ignore Raycast";
        initial[4] = "Water";
        initial[5] = "UI";
        return initial;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names[layer] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Each layer sets its own bit: "Water" (4) and "UI" (5) give 16 | 32 = 48.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    assert(layer >= 0 && layer < kLayerCount && "LayerMask::SetLayerName: layers are 0..31");
    Names()[layer] = std::move(name);
}

}  // namespace engine
