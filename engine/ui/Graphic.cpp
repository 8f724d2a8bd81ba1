#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
    const Button* button = GetComponent<Button>();
    if (button != nullptr && button->targetGraphic.get() == this) return color * button->Tint();
    return color;
}

}  // namespace engine
