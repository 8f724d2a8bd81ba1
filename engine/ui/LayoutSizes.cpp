#include "engine/ui/LayoutSizes.h"

#include <cfloat>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

float Along(Vector2 size, LayoutAxis axis) {
    return axis == LayoutAxis::Horizontal ? size.x : size.y;
}

// A size the element sets itself, or below zero when it leaves it to its content.
float Asked(const RectTransform& rect, LayoutAxis axis, bool minimum) {
    const LayoutElement* element = rect.GetComponent<LayoutElement>();
    if (element == nullptr) return -1.0f;
    bool horizontal = axis == LayoutAxis::Horizontal;
    if (minimum) return horizontal ? element->minWidth : element->minHeight;
    return horizontal ? element->preferredWidth : element->preferredHeight;
}

const LayoutGroup* GroupOf(const RectTransform& rect) {
    const LayoutGroup* group = rect.GetComponent<LayoutGroup>();
    return group != nullptr && group->enabled() ? group : nullptr;
}

}  // namespace

bool LayoutSizes::Ignored(const RectTransform& rect) {
    const LayoutElement* element = rect.GetComponent<LayoutElement>();
    return element != nullptr && element->ignoreLayout;
}

float LayoutSizes::Preferred(const RectTransform& rect, LayoutAxis axis) {
    if (float asked = Asked(rect, axis, false); asked >= 0.0f) return asked;
    if (const LayoutGroup* group = GroupOf(rect)) return group->PreferredSize(axis);
    if (const Text* text = rect.GetComponent<Text>()) {
        // A text is as wide as its longest line and as high as its lines at its current width.
        if (axis == LayoutAxis::Horizontal) return text->PreferredSize(FLT_MAX).x;
        return text->PreferredSize(rect.layoutRect().width).y;
    }
    return Along(rect.layoutRect().size(), axis);
}

float LayoutSizes::Min(const RectTransform& rect, LayoutAxis axis) {
    if (float asked = Asked(rect, axis, true); asked >= 0.0f) return asked;
    if (const LayoutGroup* group = GroupOf(rect)) return group->MinSize(axis);
    // A text shrinks its letters to fit whatever it is given.
    if (rect.GetComponent<Text>() != nullptr) return 0.0f;
    return Preferred(rect, axis);
}

float LayoutSizes::Flexible(const RectTransform& rect, LayoutAxis axis) {
    const LayoutElement* element = rect.GetComponent<LayoutElement>();
    if (element == nullptr) return 0.0f;
    return axis == LayoutAxis::Horizontal ? element->flexibleWidth : element->flexibleHeight;
}

}  // namespace engine
