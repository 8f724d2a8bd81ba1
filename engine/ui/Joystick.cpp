/*
 * Turns pointer events on the base into a direction and a knob position. A press or a drag goes
 * through Follow(), while lifting the finger, disabling the object or being covered all end in
 * Release(), which zeroes both. LateUpdate() checks for cover and fades the stick through its
 * CanvasGroup.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Joystick::Awake() {
    group_ = GetComponent<CanvasGroup>();
    if (!group_) group_ = gameObject().AddComponent<CanvasGroup>();
}

void Joystick::OnPointerDown(PointerEventData& event) {
    event.Use();
    held_ = true;
    Follow(event.position);
}

void Joystick::OnDrag(PointerEventData& event) {
    event.Use();
    // After Release() because of a cover, the same finger may still be dragging; it is ignored
    // until a new press sets `held_`.
    if (held_) Follow(event.position);
}

void Joystick::OnPointerUp(PointerEventData&) {
    Release();
}

void Joystick::OnDisable() {
    Release();
}

void Joystick::Follow(Vector2 screen) {
    auto* base = GetComponent<RectTransform>();
    Vector2 point;
    // If the point can't be converted, the last direction and knob position stay.
    if (base == nullptr || !base->ScreenToCanvasPoint(screen, point)) return;
    Rect box = base->canvasRect();
    float radius = std::min(box.width, box.height) * 0.5f;
    if (radius <= 0.0f) return;
    // Measured in radii, so 1 is the rim. With a radius of 50, a point 60 right and 80 up gives
    // (1.2, 1.6), length 2, and is pulled back to (0.6, 0.8).
    Vector2 offset = (point - box.center()) / radius;
    float length = offset.magnitude();
    if (length > 1.0f) offset = offset / length;
    // The dead zone blanks only the direction; the knob still follows the finger. Outside it the
    // value is not rescaled, so it starts at `deadZone`, not at 0.
    direction_ = length < deadZone ? Vector2{} : offset;
    if (knob)
        knob->anchoredPosition = offset * (std::min(base->sizeDelta.x, base->sizeDelta.y) * 0.5f);
}

void Joystick::Release() {
    held_ = false;
    direction_ = {};
    if (knob) knob->anchoredPosition = {};
}

void Joystick::LateUpdate() {
    bool covered = Covered();
    if (covered && held_) Release();
    SetShown(!covered);
}

// Whether the topmost thing under the base's centre is neither the base nor inside it.
bool Joystick::Covered() const {
    EventSystem* events = EventSystem::Find();
    auto* base = GetComponent<RectTransform>();
    Canvas* canvas = base != nullptr ? base->canvas() : nullptr;
    // Without an event system or a canvas nothing can be tested, and the stick counts as
    // uncovered.
    if (events == nullptr || canvas == nullptr) return false;
    if (events->activeAlert() != nullptr) return true;
    std::vector<UiHit> hits =
        events->RaycastAll(canvas->CanvasToScreenPoint(base->canvasRect().center()));
    // Only the first hit decides, as both paths return. Climbing its parents makes a hit on the
    // knob, a child of the base, count as the stick itself.
    for (const UiHit& hit : hits) {
        for (Transform* at = &hit.gameObject->transform(); at != nullptr; at = at->parent())
            if (&at->gameObject() == &gameObject()) return false;
        return true;
    }
    return false;
}

// Faded out rather than switched off, so that it still finds itself under its centre and knows
// when the cover is gone.
void Joystick::SetShown(bool shown) {
    // Alpha is written only when the state changes, not every frame.
    if (shown == shown_) return;
    shown_ = shown;
    if (group_) group_->alpha = shown ? 1.0f : 0.0f;
}

}  // namespace engine
