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
    if (button == nullptr || button->targetGraphic.get() != this) return color;
    if (button->IsInteractable()) return color * button->Tint();
    // Switched off reads as grey, not as a fainter copy of its colour.
    float grey = color.r * 0.3f + color.g * 0.59f + color.b * 0.11f;
    Color greyed = Color::Lerp(color, Color(grey, grey, grey, color.a), Button::kGreying);
    return greyed * button->Tint();
}

}  // namespace engine
