#pragma once

#include <imgui.h>

#include <filesystem>

namespace engine {

// The bold face every text is drawn with, baked at a few sizes into Dear ImGui's atlas: from
// assets/fonts/, else the system's copy, else ImGui's own font.
class Fonts {
public:
    static void Load(ImFontAtlas& atlas, const std::filesystem::path& assetsRoot);
    // The baked size that draws `pixels` best.
    static ImFont* ForSize(float pixels);
};

}  // namespace engine
