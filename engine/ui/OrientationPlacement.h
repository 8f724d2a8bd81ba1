#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutSchedule.h"

namespace engine {

class RectTransform;

// Where a box sits in one orientation: anchors, pivot, position and size as on RectTransform.
struct RectPlacement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};

    void ApplyTo(RectTransform& rect) const;
};

// Gives its box one placement on landscape screens and another on portrait ones (taller than
// wide), chosen when enabled and after the updates as LayoutSchedule says, as the screen may turn.
class OrientationPlacement : public Behaviour {
public:
    RectPlacement landscape;
    RectPlacement portrait;

    void Apply();
    void OnEnable() override { Apply(); }
    void LateUpdate() override {
        if (schedule_.Due()) Apply();
    }

private:
    LayoutSchedule schedule_;
};

}  // namespace engine
