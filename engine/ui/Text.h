#pragma once

#include <string>

#include "engine/core/Vector2.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label in its box: bold, wrapped at the box's width when `wrap`, optionally outlined, and
// shrunk (never grown) to fit the box when `bestFit`, down to `minFontSize`. Texts do not catch
// pointers unless asked.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 28.0f;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    Color outlineColor = Color(0.05f, 0.06f, 0.15f, 0.9f);
    float outlineWidth = 0.0f;  // canvas units; 0 draws none
    bool bestFit = true;
    float minFontSize = 14.0f;  // canvas units: the smallest size still read on a phone

    // The size the text is drawn at in a box of `box` (same units as fontSize).
    float FittedFontSize(Vector2 box) const;
    // The box the whole text needs at fontSize: one line's width, or when wrapping at
    // `wrapWidth`, the lines' height.
    Vector2 PreferredSize(float wrapWidth) const;

    GraphicKind kind() const override { return GraphicKind::Text; }

private:
    // The last fit, kept while the text, its box and its sizes stay the same: drawn every
    // frame, most texts change seldom.
    struct Fit {
        std::string text;
        Vector2 box;
        float fontSize = 0.0f, minFontSize = 0.0f;
        bool wrap = false;
        float fitted = 0.0f;
    };
    mutable Fit lastFit_;
};

}  // namespace engine
