#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A value between minValue and maxValue set by pressing or dragging along the slider's box (left
// to right). It lays out its fill (stretched from the left to the value) and its handle (at the
// value). With wholeNumbers and 0…1 it is a two-position switch.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds for wholeNumbers); onValueChanged fires when the value changes.
    void setValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;

    bool IsInteractable() const;
    void Awake() override { UpdateVisuals(); }
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    float Clean(float value) const;
    void SetFromPointer(PointerEventData& event);
    void UpdateVisuals();

    float value_ = 0.0f;
};

}  // namespace engine
