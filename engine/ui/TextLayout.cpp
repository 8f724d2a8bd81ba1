#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/FontMetrics.h"

namespace engine {

namespace {

// Where the line starting at `begin` ends within `width`: after the last whole word that fits,
// or after as many characters as fit when the first word alone is too wide (at least one).
size_t WrapPosition(std::string_view text, size_t begin, size_t stop, float size, float width) {
    const FontMetrics& metrics = FontMetrics::Default();
    const char* data = text.data();
    float used = 0.0f;
    size_t lastBreak = std::string_view::npos;
    for (size_t at = begin; at < stop;) {
        char32_t character = 0;
        int bytes = DecodeUtf8(data + at, data + stop, character);
        if (character == ' ') lastBreak = at;
        used += metrics.Advance(character, size);
        if (used > width && character != ' ') {
            if (lastBreak != std::string_view::npos && lastBreak > begin) return lastBreak;
            return at > begin ? at : at + static_cast<size_t>(bytes);
        }
        at += static_cast<size_t>(bytes);
    }
    return stop;
}

}  // namespace

std::vector<TextLine> TextLayout::Lines(std::string_view text, float size, float width, bool wrap) {
    const FontMetrics& metrics = FontMetrics::Default();
    std::vector<TextLine> lines;
    size_t at = 0;
    while (true) {
        size_t stop = std::min(text.find('\n', at), text.size());
        size_t cursor = at;
        do {
            size_t cut =
                wrap && width > 0.0f ? WrapPosition(text, cursor, stop, size, width) : stop;
            std::string_view piece = text.substr(cursor, cut - cursor);
            while (!piece.empty() && piece.back() == ' ')
                piece.remove_suffix(1);
            lines.push_back({cursor, cursor + piece.size(), metrics.Width(piece, size)});
            cursor = cut;
            while (cursor < stop && text[cursor] == ' ')
                ++cursor;
        } while (cursor < stop);
        if (stop >= text.size()) break;
        at = stop + 1;
    }
    return lines;
}

Vector2 TextLayout::Measure(std::string_view text, float size, float width, bool wrap) {
    std::vector<TextLine> lines = Lines(text, size, width, wrap);
    float widest = 0.0f;
    for (const TextLine& line : lines)
        widest = std::max(widest, line.width);
    return {widest, size * static_cast<float>(lines.size())};
}

float TextLayout::FitSize(std::string_view text, Vector2 box, float size, float minSize,
                          bool wrap) {
    auto fits = [&](float s) {
        std::vector<TextLine> lines = Lines(text, s, box.x, wrap);
        if (s * static_cast<float>(lines.size()) > box.y + 0.5f) return false;
        for (const TextLine& line : lines) {
            // A word broken between characters does not fit, however short its lines.
            bool brokenWord =
                line.end < text.size() && text[line.end] != ' ' && text[line.end] != '\n';
            if (line.width > box.x + 0.5f || brokenWord) return false;
        }
        return true;
    };
    if (minSize >= size || fits(size)) return size;
    if (!fits(minSize)) return minSize;
    // Bisect to a tenth of a unit: sizes are continuous, so no table of steps.
    float lo = minSize, hi = size;
    while (hi - lo > 0.1f) {
        float mid = (lo + hi) * 0.5f;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace engine
