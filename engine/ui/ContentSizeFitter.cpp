#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    // The size a box adds to its anchors' span is what is set, so stretched boxes fit too.
    Vector2 span = rect->layoutRect().size() - rect->sizeDelta;
    if (fitWidth)
        rect->sizeDelta.x = LayoutSizes::Preferred(*rect, LayoutAxis::Horizontal) - span.x;
    if (fitHeight) rect->sizeDelta.y = LayoutSizes::Preferred(*rect, LayoutAxis::Vertical) - span.y;
    if (auto* group = GetComponent<LayoutGroup>(); group != nullptr && group->enabled())
        group->SetLayout();
}

}  // namespace engine
