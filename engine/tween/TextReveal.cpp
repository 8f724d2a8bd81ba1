/*
 * Cuts both texts into units, one per character or markup tag, and then joins parts of the two
 * lists for a given step. Reset must come before Compose, which reads the unit offsets against the
 * stored copies. From "abc" to "XY" there are 3 steps: "Xbc", "XYc", "XY".
 */
#include "engine/tween/TextReveal.h"

#include <algorithm>

namespace engine {

namespace {

// Bytes of the UTF-8 sequence that starts with `lead`; a stray continuation byte counts alone.
uint32_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

int TextReveal::Split(std::string_view text, bool richText, std::vector<Unit>& units) {
    units.clear();
    int characters = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (richText && text[at] == '<') {
            size_t close = text.find('>', at);
            // A '<' that is never closed falls through and counts as an ordinary character.
            if (close != std::string_view::npos) {
                units.push_back(
                    {static_cast<uint32_t>(at), static_cast<uint32_t>(close + 1 - at), -1});
                at = close + 1;
                continue;
            }
        }
        uint32_t size = SequenceLength(static_cast<unsigned char>(text[at]));
        // A sequence cut off by the end of the text is shortened, so no unit reaches past it.
        if (at + size > text.size()) size = static_cast<uint32_t>(text.size() - at);
        units.push_back({static_cast<uint32_t>(at), size, characters++});
        at += size;
    }
    return characters;
}

void TextReveal::Reset(std::string_view from, std::string_view to, bool richText) {
    from_.assign(from);
    to_.assign(to);
    fromLength_ = Split(from_, richText, fromUnits_);
    steps_ = std::max(fromLength_, Split(to_, richText, toUnits_));
    composed_.clear();
}

const std::string& TextReveal::Compose(int revealed) {
    composed_.clear();
    for (const Unit& unit : toUnits_) {
        // Tags carry -1 and so pass at every step from 0 up.
        if (unit.character < revealed) composed_.append(to_, unit.begin, unit.size);
    }
    if (revealed >= fromLength_) return composed_;
    for (const Unit& unit : fromUnits_) {
        if (unit.character < 0 || unit.character >= revealed)
            composed_.append(from_, unit.begin, unit.size);
    }
    return composed_;
}

}  // namespace engine
