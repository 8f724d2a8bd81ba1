#pragma once

#include <imgui.h>

#include <filesystem>

namespace engine {

class GlResources;

// The bold face every text is drawn with, baked at a few sizes into Dear ImGui's atlas: from
// assets/fonts/, else the system's copy, else ImGui's own font.
class Fonts {
public:
    static void Load(ImFontAtlas& atlas, const std::filesystem::path& assetsRoot);
    // Bakes the atlas, puts it on the GPU as one byte a pixel and frees the CPU side: the
    // pixels and the font files they were baked from.
    static void Upload(ImFontAtlas& atlas, GlResources& resources);
    // The baked size that draws `pixels` best.
    static ImFont* ForSize(float pixels);
};

}  // namespace engine
