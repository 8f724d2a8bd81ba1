/*
 * Stretches its box over the parent, then pulls each edge in by its safe inset and the margin.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Fit() {
    auto* rect = GetComponent<RectTransform>();
    Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
    if (canvas == nullptr) return;
    const ScreenState::Insets& insets = Platform::screen().safeInsets();
    // Dividing by the scale factor brings the insets into the canvas units that margin uses.
    float unit = 1.0f / canvas->scaleFactor();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->pivot = {0.5f, 0.5f};
    float left = insets.left * unit + margin, right = insets.right * unit + margin;
    float top = insets.top * unit + margin, bottom = insets.bottom * unit + margin;
    rect->sizeDelta = {-(left + right), -(top + bottom)};
    // Uneven insets move the centre: left 60 and right 20 take 80 off the width and shift the box
    // 20 to the right.
    rect->anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

}  // namespace engine
