#include "game/player/FP_Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using engine::PointerEventData;
using engine::Ref;

engine::Vector2 FP_Button::MoveInput() const {
    return touchInput * engine::Time::deltaTime();
}

void FP_Button::SetInteractable(bool state) {
    Interactable = state;
    if (!canvasGroup) return;
    canvasGroup->alpha = state ? defaultAlpha : disabledAlpha;
    canvasGroup->interactable = state;
    canvasGroup->blocksRaycasts = state;
}

void FP_Button::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
    canvasGroup->alpha = Interactable ? defaultAlpha : disabledAlpha;
    rect = GetComponent<engine::RectTransform>();
    if (rect) defaultPos = rect->anchoredPosition;
    eventTrigger = GetComponent<engine::EventTrigger>();
    if (!eventTrigger) eventTrigger = gameObject().AddComponent<engine::EventTrigger>();
    Ref<FP_Button> self(this);
    eventTrigger->Add(
        engine::EventTriggerType::PointerDown,
        [self](PointerEventData& event) {
            if (self) self->OnPointerDown(event);
        },
        self);
    eventTrigger->Add(
        engine::EventTriggerType::Drag,
        [self](PointerEventData& event) {
            if (self) self->OnDrag(event);
        },
        self);
    eventTrigger->Add(
        engine::EventTriggerType::PointerUp,
        [self](PointerEventData& event) {
            if (self) self->OnPointerUp(event);
        },
        self);
}

void FP_Button::OnEnable() {
    ClearState();
}

void FP_Button::OnDisable() {
    ClearState();
}

void FP_Button::ClearState() {
    isPressed = false;
    clicked = false;
    released = false;
    touchInput = {};
}

void FP_Button::OnPointerDown(PointerEventData& event) {
    event.Use();
    isPressed = true;
    toggle = !toggle;
    prevDelta = event.position;
    dragInput = event.position;
    StartCoroutine(WasClicked());
}

void FP_Button::OnDrag(PointerEventData& event) {
    event.Use();
    dragInput = event.position;
}

void FP_Button::OnPointerUp(PointerEventData&) {
    isPressed = false;
    touchInput = {};
    StartCoroutine(WasReleased());
}

// Each pulse is its own routine, so a press and a release in one frame are both seen. Pointer
// events arrive before Update, so the engine ends the wait after this frame's Update: every
// reader polling in its Update sees the pulse exactly once.
engine::Coroutine FP_Button::WasClicked() {
    clicked = true;
    co_await engine::NextFrame();
    clicked = false;
}

engine::Coroutine FP_Button::WasReleased() {
    released = true;
    co_await engine::NextFrame();
    released = false;
}

void FP_Button::Update() {
    float dt = engine::Time::deltaTime();
    touchInput = dt > 0.0f ? (dragInput - prevDelta) / dt : engine::Vector2{};
    prevDelta = dragInput;
    if (Interactable && canvasGroup) canvasGroup->alpha = isPressed ? activeAlpha : defaultAlpha;
    if (Dynamic) FollowFinger();
}

void FP_Button::FollowFinger() {
    if (!rect) return;
    if (!isPressed) {
        rect->anchoredPosition = defaultPos;
        return;
    }
    if (!rect->ScreenToCanvasPoint(dragInput, targetPos)) return;
    // The pivot goes to the finger: move by the finger's offset from where the pivot is now.
    rect->anchoredPosition = rect->anchoredPosition + rect->CanvasToLocalPoint(targetPos);
}
