#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

// One line of a laid-out text: its bytes [begin, end) and its width.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0.0f;
};

// How texts break into lines and shrink into their boxes, shared by layout and drawing so that
// both see the same lines. A line is `size` high.
class TextLayout {
public:
    // Lines at every newline and, when `wrap`, at the last space before `width` (a word wider
    // than the box breaks between characters).
    static std::vector<TextLine> Lines(std::string_view text, float size, float width, bool wrap);
    // The width of the widest line and the height of all lines.
    static Vector2 Measure(std::string_view text, float size, float width, bool wrap);
    // The largest size from `size` down to `minSize` at which the text fits `box`; `minSize`
    // when even that does not fit (it is the smallest size still read).
    static float FitSize(std::string_view text, Vector2 box, float size, float minSize, bool wrap);
};

}  // namespace engine
