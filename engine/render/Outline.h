#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class OutlineRenderStyle {
    Single,     // one pass: the outline where the object is seen
    FrontBack,  // also a second colour where it is hidden behind something
};

// The highlight around the renderers of this object and its children. Enabled or not, it keeps
// its settings; the game fades it by writing the outline colour's alpha. `outlineColor` is the
// front colour (where the object is seen), `backColor` the colour where it is hidden.
class Outline : public Component {
public:
    OutlineRenderStyle renderStyle = OutlineRenderStyle::Single;
    bool outlinePass = true;
    Color outlineColor = Color::white();
    Color backColor = Color(1.0f, 1.0f, 1.0f, 0.35f);
    float width = 0.025f;  // world units
    bool frontFill = false;
    Color frontFillColor = Color(1.0f, 1.0f, 1.0f, 0.2f);
    bool backFill = false;
    Color backFillColor = Color(1.0f, 1.0f, 1.0f, 0.2f);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
