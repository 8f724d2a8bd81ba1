#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

// One on-screen action button: pointer events become a held state and two one-frame pulses
// (pressed, released). Its opacity shows idle, held and disabled; it may follow the finger.
class FP_Button : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> myCanvas;
    float defaultAlpha = 0.5f;
    float activeAlpha = 1.0f;
    float disabledAlpha = 0.3f;
    bool Interactable = true;
    bool Dynamic = false;
    bool isPressed = false;
    bool toggle = false;
    bool clicked = false;
    bool released = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::EventTrigger> eventTrigger;
    engine::Vector2 touchInput;
    engine::Vector2 prevDelta;
    engine::Vector2 dragInput;
    engine::Vector2 defaultPos;
    engine::Vector2 targetPos;
    engine::Ref<engine::RectTransform> rect;

    bool IsPressed() const { return isPressed; }
    bool OnPress() const { return clicked; }
    bool OnRelease() const { return released; }
    bool Toggle() const { return toggle; }
    // Pixels the finger moved during the last frame.
    engine::Vector2 MoveInput() const;
    void SetInteractable(bool state);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(engine::PointerEventData& event);
    void OnDrag(engine::PointerEventData& event);
    void OnPointerUp(engine::PointerEventData& event);

private:
    void ClearState();
    void FollowFinger();
    engine::Coroutine WasClicked();
    engine::Coroutine WasReleased();
};
