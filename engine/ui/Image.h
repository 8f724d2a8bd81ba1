#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A box of colour, a sprite, or part of one. Filled images show `fillAmount` of themselves:
// horizontal from the left (origin 0) or right (1), vertical from the bottom (0) or top (1),
// radial from the top, clockwise unless told otherwise. Rounded corners make cards and, at half
// the smaller side, round buttons.
class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float cornerRadius = 0.0f;  // canvas units
    Color borderColor = Color::clear();
    float borderWidth = 0.0f;  // canvas units; 0 draws none

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float value);

    GraphicKind kind() const override { return GraphicKind::Image; }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
