/*
 * Keeps a value within its limits and shows it through the anchors of the fill and the handle. A
 * press or drag becomes a fraction of the box's width, then a value for setValue, which alone
 * fires onValueChanged.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/UiElements.h"

namespace engine {

float Slider::Clean(float value) const {
    // Ordering the limits first keeps the clamp valid when minValue is above maxValue.
    float clamped = Mathf::Clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::setValue(float value) {
    float cleaned = Clean(value);
    // Comparing after cleaning means a drag that stays on the same whole number notifies nobody.
    if (cleaned == value_) return;
    value_ = cleaned;
    UpdateVisuals();
    // Comes last, so listeners find the new value and visuals in place.
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clean(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by, so the slider shows as empty.
    return maxValue == minValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value_);
}

bool Slider::IsInteractable() const {
    return interactable && UiElements::GroupsAllowInteraction(gameObject());
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {t, 1.0f};
        fill->anchoredPosition = {};
        fill->sizeDelta = {};
    }
    // The handle's sizeDelta is left alone, so it keeps its own width.
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {t, 0.0f};
        handle->anchorMax = {t, 1.0f};
        handle->anchoredPosition = {};
    }
}

void Slider::SetFromPointer(PointerEventData& event) {
    const RectTransform* rect = GetComponent<RectTransform>();
    Vector2 point;
    if (rect == nullptr || !rect->ScreenToCanvasPoint(event.position, point)) return;
    Rect box = rect->canvasRect();
    if (box.width <= 0.0f) return;
    float t = Mathf::Clamp01((point.x - box.x) / box.width);
    // A press a quarter of the way along a 0 to 10 slider gives 2.5, which setValue rounds to 3
    // with wholeNumbers.
    setValue(Mathf::LerpUnclamped(minValue, maxValue, t));
}

void Slider::OnPointerDown(PointerEventData& event) {
    if (!IsInteractable()) return;
    event.Use();
    SetFromPointer(event);
}

void Slider::OnDrag(PointerEventData& event) {
    if (!IsInteractable()) return;
    event.Use();
    SetFromPointer(event);
}

}  // namespace engine
