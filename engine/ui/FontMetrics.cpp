/*
 * Measures text from the font's own advance widths, without drawing anything. The first call to
 * Default() reads the font file and fills a table with one advance per code point, each kept as a
 * fraction of the text size. Width() then walks a string with DecodeUtf8() and adds up what
 * Advance() gives for each character, with no kerning between pairs. If the font can't be loaded
 * the table stays empty, and every character gets the fallback width.
 */
#include "engine/ui/FontMetrics.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/AssetFolder.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Latin-1 and the few signs above it that the texts use fall back to the average advance.
constexpr char32_t kCodePoints = 0x100;
constexpr const char* kFontFile = "fonts/DejaVuSans-Bold.ttf";

// A file that can't be opened gives an empty vector, not an error; the constructor tests for that.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

const FontMetrics& FontMetrics::Default() {
    // Built on the first call and kept until the program ends, so the asset root in force at that
    // moment decides which file is read.
    static const FontMetrics metrics;
    return metrics;
}

FontMetrics::FontMetrics() {
    // The running world's assets when there is one (a test may point them elsewhere).
    std::filesystem::path root =
        World::TryCurrent() != nullptr ? Resources::root() : AssetFolder::DefaultRoot();
    std::vector<unsigned char> bytes = ReadFile(root / kFontFile);
    // stb_truetype keeps a pointer into `bytes` instead of copying them, so `bytes` must outlive
    // every use of `font`. Only the computed advances leave this constructor.
    stbtt_fontinfo font;
    if (bytes.empty() || !stbtt_InitFont(&font, bytes.data(), 0)) {
        Log::Warning("Fonts: no {} to measure texts with; using average widths", kFontFile);
        return;
    }
    // The same scale the atlas bakes with: the size is the height from ascent to descent.
    float scale = stbtt_ScaleForPixelHeight(&font, 1.0f);
    // The scale is for a height of 1, so an entry of 0.7 means 14 units at size 20.
    advances_.resize(kCodePoints);
    float sum = 0.0f;
    for (char32_t c = 0; c < kCodePoints; ++c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, static_cast<int>(c), &advance, &bearing);
        advances_[c] = static_cast<float>(advance) * scale;
        if (c >= 'a' && c <= 'z') sum += advances_[c];
    }
    // The mean of the 26 lowercase letters replaces the fixed fallback.
    fallback_ = sum / 26.0f;
}

float FontMetrics::Advance(char32_t character, float size) const {
    if (character < advances_.size()) return advances_[character] * size;
    return fallback_ * size;
}

float FontMetrics::Width(std::string_view text, float size) const {
    float width = 0.0f;
    const char* end = text.data() + text.size();
    for (const char* at = text.data(); at < end;) {
        char32_t character = 0;
        // DecodeUtf8 moves on by at least one byte even on broken input, which is what ends this
        // loop.
        at += DecodeUtf8(at, end, character);
        width += Advance(character, size);
    }
    return width;
}

// Reads the byte at `at` unconditionally, so `at` must be before `end`. The lead byte's high bits
// give the length and the rest of it the top bits of the character: C3 A9 has length 2, C3 & 1F is
// 3, and (3 << 6) | 29 gives E9, which is "é".
int DecodeUtf8(const char* at, const char* end, char32_t& character) {
    auto byte = [&](int i) { return static_cast<unsigned char>(at[i]); };
    unsigned char lead = byte(0);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // A stray continuation byte, or a sequence cut off by `end`, becomes the replacement
    // character.
    if (length == 0 || at + length > end) {
        character = 0xFFFD;
        return 1;
    }
    if (length == 1) {
        character = lead;
        return 1;
    }
    character = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // Only the lead byte is used up here, so C3 followed by "A" gives a replacement character
        // and then a normal "A".
        if ((byte(i) & 0xC0) != 0x80) {
            character = 0xFFFD;
            return 1;
        }
        character = (character << 6) | (byte(i) & 0x3F);
    }
    return length;
}

}  // namespace engine
