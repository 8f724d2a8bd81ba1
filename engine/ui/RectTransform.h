#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;

// The box of a UI element inside its parent's box, in canvas units (y up, origin at the
// canvas's bottom-left): the anchors are fractions of the parent's box, the pivot a fraction of
// this box, anchoredPosition the pivot's offset from the anchor point, sizeDelta what the box
// adds to the anchors' span. The transform's local scale scales the box (and its children)
// about the pivot.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // Shorthands for builders.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchored at one point of the parent (pivot there too), at `position`, of `size`.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Filling the parent, inset by `inset` on every side.
    void Stretch(float inset = 0.0f);

    // The box in canvas units after scales.
    Rect canvasRect() const;
    // The same box before this element's and its ancestors' scales: the layout box.
    Rect layoutRect() const;
    // The nearest canvas at or above this element.
    Canvas* canvas() const;
    // The point of the canvas under a screen point (false when the canvas plane is not hit).
    bool ScreenToCanvasPoint(Vector2 screen, Vector2& canvasPoint) const;
    // A canvas point as an offset from this box's pivot, in this box's own (unscaled) units.
    Vector2 CanvasToLocalPoint(Vector2 canvasPoint) const;
    bool ContainsScreenPoint(Vector2 screen) const;

private:
    struct Layout {
        Rect rect;      // in the parent's layout space
        Vector2 scale;  // layout space → canvas space
        Vector2 offset;
        Rect Mapped() const {
            return {rect.x * scale.x + offset.x, rect.y * scale.y + offset.y, rect.width * scale.x,
                    rect.height * scale.y};
        }
    };
    Layout Compute() const;
};

}  // namespace engine
