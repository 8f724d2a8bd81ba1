/*
 * Answers size questions for a label through TextLayout, remembering the last fitted font size.
 */
#include "engine/ui/Text.h"

#include <cfloat>

#include "engine/ui/TextLayout.h"

namespace engine {

float Text::FittedFontSize(Vector2 box) const {
    if (!bestFit) return fontSize;
    Fit& last = lastFit_;
    // These are the inputs FitSize takes; one missing from the test would let a stale size
    // through.
    if (last.text == text && last.box == box && last.fontSize == fontSize &&
        last.minFontSize == minFontSize && last.wrap == wrap)
        return last.fitted;
    last = {text,        box,  fontSize,
            minFontSize, wrap, TextLayout::FitSize(text, box, fontSize, minFontSize, wrap)};
    return last.fitted;
}

Vector2 Text::PreferredSize(float wrapWidth) const {
    return TextLayout::Measure(text, fontSize, wrap ? wrapWidth : FLT_MAX, wrap);
}

}  // namespace engine
