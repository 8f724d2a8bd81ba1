/*
 * Turns anchors, pivot, offset and size into a box in canvas units. Compute climbs the parents
 * anew on each call and yields an unscaled box plus the scale and offset that map it to canvas
 * space. canvasRect applies that mapping, layoutRect leaves it out and CanvasToLocalPoint inverts
 * it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    // sizeDelta is added to the anchors' span, so an inset of 10 on both sides takes -20.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

RectTransform::Layout RectTransform::Compute() const {
    // A canvas's own box is the whole canvas.
    const Canvas* own = GetComponent<Canvas>();
    if (own != nullptr && own->isRootCanvas()) {
        Vector2 size = own->size();
        return {Rect(0, 0, size.x, size.y), {1, 1}, {0, 0}};
    }
    // Without a RectTransform on the parent, the box hangs from an empty one at the origin: the
    // anchors then have no effect and sizeDelta alone gives the size.
    Layout parent{Rect(0, 0, 0, 0), {1, 1}, {0, 0}};
    const Transform* up = transform().parent();
    const RectTransform* parentRect = up ? up->gameObject().GetComponent<RectTransform>() : nullptr;
    if (parentRect != nullptr) {
        Layout p = parentRect->Compute();
        parent = {p.rect, p.scale, p.offset};
    }
    const Rect& box = parent.rect;
    Vector2 lo{box.x + anchorMin.x * box.width, box.y + anchorMin.y * box.height};
    Vector2 hi{box.x + anchorMax.x * box.width, box.y + anchorMax.y * box.height};
    // In a parent 200 wide at x 0, anchors 0 and 1 with sizeDelta -20 give a width of 180; a
    // centred pivot lands at 100, so the box starts at 100 - 90 = 10.
    Vector2 size = hi - lo + sizeDelta;
    Vector2 pivotPoint{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                       lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    Rect rect(pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y);
    // Scaling about the pivot: p' = pivot + (p - pivot) * s, then the parent's mapping.
    Vector3 s = transform().localScale();
    // The part of the scaling that does not depend on p: with the pivot at 100 and a scale of 1.5
    // it is -50, and 100 * 1.5 - 50 leaves the pivot at 100.
    Vector2 ownOffset{pivotPoint.x * (1.0f - s.x), pivotPoint.y * (1.0f - s.y)};
    Layout layout;
    layout.rect = rect;
    layout.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    layout.offset = {parent.scale.x * ownOffset.x + parent.offset.x,
                     parent.scale.y * ownOffset.y + parent.offset.y};
    return layout;
}

Rect RectTransform::canvasRect() const {
    return Compute().Mapped();
}

Rect RectTransform::layoutRect() const {
    return Compute().rect;
}

Canvas* RectTransform::canvas() const {
    return GetComponentInParent<Canvas>();
}

bool RectTransform::ScreenToCanvasPoint(Vector2 screen, Vector2& canvasPoint) const {
    Canvas* root = canvas();
    return root != nullptr && root->ScreenToCanvasPoint(screen, canvasPoint);
}

Vector2 RectTransform::CanvasToLocalPoint(Vector2 canvasPoint) const {
    Layout layout = Compute();
    Vector2 inLayout{(canvasPoint.x - layout.offset.x) / layout.scale.x,
                     (canvasPoint.y - layout.offset.y) / layout.scale.y};
    Vector2 pivotPoint{layout.rect.x + layout.rect.width * pivot.x,
                       layout.rect.y + layout.rect.height * pivot.y};
    return inLayout - pivotPoint;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 point;
    return ScreenToCanvasPoint(screen, point) && canvasRect().Contains(point);
}

}  // namespace engine
