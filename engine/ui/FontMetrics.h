#pragma once

#include <string_view>
#include <vector>

namespace engine {

// The advance widths of the bold face every text is drawn with, read from the same font file
// the windowed runner bakes, so that what layout measures is what is drawn (headless too).
// Without the file, a fixed advance of 0.6 of the size stands in.
class FontMetrics {
public:
    static const FontMetrics& Default();

    // The width of one line of `text` (UTF-8) drawn `size` pixels (or canvas units) high.
    float Width(std::string_view text, float size) const;
    float Advance(char32_t character, float size) const;

private:
    FontMetrics();
    std::vector<float> advances_;  // per code point below kCodePoints, as a fraction of the size
    float fallback_ = 0.6f;
};

// Decodes one UTF-8 character at `at` (before `end`) into `character`; returns the bytes used
// (at least one, so a broken byte is skipped rather than looped on).
int DecodeUtf8(const char* at, const char* end, char32_t& character);

}  // namespace engine
