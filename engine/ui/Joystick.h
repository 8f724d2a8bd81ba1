#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An on-screen thumb stick: a round base that takes the finger, and a knob that follows it
// within the base. Its direction is x right and y up, each in [-1, 1], zero inside the dead
// zone and while no finger is on it. When something else covers its centre (a panel, a pop-up
// card) it fades out and lets go, so it shows only where it can be used.
class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
public:
    Ref<RectTransform> knob;  // a child centred on the base
    float deadZone = 0.12f;   // fraction of the base's radius

    Vector2 direction() const { return direction_; }
    bool held() const { return held_; }

    void Awake() override;
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Follow(Vector2 screen);
    void Release();
    bool Covered() const;
    void SetShown(bool shown);

    Vector2 direction_;
    bool held_ = false;
    bool shown_ = true;
    Ref<CanvasGroup> group_;
};

}  // namespace engine
