#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/tween/Tween.h"

// A chunky 3D button of the shop corner: highlighted while aimed at, it pulses and raises its
// event when the press button is used on it. A button can be shown unavailable (greyed), as a
// buy button is while the money does not reach its price; it still raises its event.
class ShopButton : public engine::Behaviour {
public:
    engine::Ref<engine::Outline> outline;
    // Pulses when pressed; its scale at rest is (1, 1, 1).
    engine::Ref<engine::Transform> buttonObj;
    engine::Event<> OnButtonPress;
    engine::Tween outlineTween;
    // The cap that is tinted, and its two tints (unavailable, it does not glow either).
    engine::Ref<engine::MeshRenderer> face;
    engine::Color availableColor = engine::Color::white();
    engine::Color unavailableColor = engine::Color::FromRGBA8(110, 110, 118);

    void Awake() override;

    virtual void ShowOutline(bool show);
    void PressButton();
    void SetAvailable(bool available);
    bool available() const { return available_; }

private:
    void SetOutlineAlpha(float alpha);
    engine::Tween pulse_;
    bool available_ = true;
    engine::Color availableGlow_ = engine::Color::black();
};
