#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A pressable control: onClick fires when a pointer goes up on it after going down on it. While
// held it tints its target graphic; switched off it greys it (kGreying of the way) and tints it.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    Event<> onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.75f, 0.75f, 0.8f, 0.9f);
    static constexpr float kGreying = 0.8f;

    // Its own switch and every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Color Tint() const;

    void Awake() override;
    void OnDisable() override { pressed_ = false; }
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;

private:
    bool pressed_ = false;
};

}  // namespace engine
