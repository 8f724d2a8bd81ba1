/*
 * Keeps a pressed flag from pointer down to up for the tint and raises onClick on a click; down
 * and click do nothing while interaction is off.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiElements.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && UiElements::GroupsAllowInteraction(gameObject());
}

Color Button::Tint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnPointerDown(PointerEventData& event) {
    if (!IsInteractable()) return;
    pressed_ = true;
    event.Use();
}

void Button::OnPointerUp(PointerEventData&) {
    // Cleared without the interactable check, so a button switched off mid-press does not stay
    // held.
    pressed_ = false;
}

void Button::OnPointerClick(PointerEventData& event) {
    if (!IsInteractable()) return;
    event.Use();
    onClick.Invoke();
}

}  // namespace engine
