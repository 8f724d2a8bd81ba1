/*
 * Copies one of two stored placements onto the RectTransform of the same object, picked by
 * comparing the screen's height with its width.
 */
#include "engine/ui/OrientationPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectPlacement::ApplyTo(RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

void OrientationPlacement::Apply() {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    // A square screen counts as landscape.
    bool tall = Screen::height() > Screen::width();
    (tall ? portrait : landscape).ApplyTo(*rect);
}

}  // namespace engine
