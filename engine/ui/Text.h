#pragma once

#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label in its box: bold, wrapped at the box's width when `wrap`, optionally outlined.
// Texts do not catch pointers unless asked.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 28.0f;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    Color outlineColor = Color(0.05f, 0.06f, 0.15f, 0.9f);
    float outlineWidth = 0.0f;  // canvas units; 0 draws none

    GraphicKind kind() const override { return GraphicKind::Text; }
};

}  // namespace engine
