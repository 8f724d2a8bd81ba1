/*
 * Bakes one typeface at three pixel sizes into an ImGui atlas and picks among them when text is
 * drawn. Load has to come first, as it fills the shared `baked` array that ForSize reads; Upload
 * then turns the atlas into a texture.
 */
#include "engine/app/windowed/Fonts.h"

#include <array>
#include <cstdint>
#include <system_error>

#include "engine/app/windowed/GlResources.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::array<float, 3> kSizes{22.0f, 40.0f, 72.0f};
std::array<ImFont*, 3> baked{};

constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

void Fonts::Load(ImFontAtlas& atlas, const std::filesystem::path& assetsRoot) {
    // Latin-1, dashes and ellipsis, the euro sign, ticks and crosses.
    static const ImWchar kLatin[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0x20AC,
                                     0x20AC, 0x2713, 0x2718, 0};
    std::filesystem::path file = assetsRoot / kFontFile;
    std::error_code error;
    // The error_code overload reports an unreadable path as missing instead of throwing.
    if (!std::filesystem::exists(file, error)) file = kSystemFont;
    bool found = std::filesystem::exists(file, error);
    // The glyphs fill about half of a power-of-two height; the rest would be texture for nothing.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    if (!found) Log::Warning("Fonts: no {} found; texts use the built-in font", kFontFile);
    for (size_t i = 0; i < kSizes.size(); ++i) {
        ImFontConfig config;
        config.OversampleH = 1;
        config.OversampleV = 1;
        config.PixelSnapH = false;
        baked[i] = found
                       ? atlas.AddFontFromFileTTF(file.string().c_str(), kSizes[i], &config, kLatin)
                       : nullptr;
        // This covers both a missing file and one that ImGui could not load, so each size still
        // gets a font.
        if (baked[i] == nullptr) {
            config.SizePixels = kSizes[i];
            baked[i] = atlas.AddFontDefault(&config);
        }
    }
}

void Fonts::Upload(ImFontAtlas& atlas, GlResources& resources) {
    unsigned char* alpha = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&alpha, &width, &height);
    GLuint texture = resources.UploadFontAtlas(width, height, alpha);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)));
    atlas.ClearTexData();
    atlas.ClearInputData();
}

ImFont* Fonts::ForSize(float pixels) {
    for (size_t i = 0; i < kSizes.size(); ++i) {
        // A font may be enlarged by up to a quarter before the next size is taken: 48 pixels need
        // at least 38.4 and get 40, while 60 need 48 and get 72.
        if (baked[i] != nullptr && kSizes[i] >= pixels * 0.8f) return baked[i];
    }
    // Sizes beyond the largest use the largest; before Load, ImGui's current font serves.
    return baked.back() != nullptr ? baked.back() : ImGui::GetFont();
}

}  // namespace engine
