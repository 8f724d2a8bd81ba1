/*
 * Drives three separate looks of a shop button: an outline faded by a tween, a short pulse when
 * pressed and a cap tinted by availability. ShowOutline feeds each tween step to SetOutlineAlpha,
 * while PressButton and SetAvailable leave the outline alone. Awake stores the cap's glow, which
 * SetAvailable puts back later.
 */
#include "game/shop/ShopButton.h"

#include "engine/core/Wired.h"
#include "game/outfits/OutlineFade.h"

using engine::Color;
using engine::Ref;
using engine::Tween;

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.1f;

}  // namespace

void ShopButton::Awake() {
    if (!engine::Wired(*this, {{"buttonObj", buttonObj}})) setEnabled(false);
    if (outline) outline->setEnabled(false);
    if (face && face->sharedMaterial())
        availableGlow_ = face->sharedMaterial()->GetColor(engine::Material::kEmission);
}

// Unlike the props' fade, every step writes the whole look: one white pass, no fills.
void ShopButton::ShowOutline(bool show) {
    if (!outline) return;
    // A fade still running is stopped first and the new one starts from the alpha it reached, so
    // turning back at 0.5 fades from 0.5 without a jump.
    outlineTween.Kill();
    outlineTween = Tween::Float(
                       outline->frontFillColor.a, show ? 1.0f : 0.0f, kFadeSeconds,
                       [this](float alpha) { SetOutlineAlpha(alpha); }, Ref<engine::Object>(this))
                       .OnStart([this, show] {
                           if (show && outline) outline->setEnabled(true);
                       })
                       .OnComplete([this, show] {
                           if (!show && outline) outline->setEnabled(false);
                       });
}

void ShopButton::SetOutlineAlpha(float alpha) {
    if (!outline) return;
    UseOutlinePassOnly(*outline);
    Color white(1, 1, 1, alpha);
    outline->outlineColor = white;
    outline->frontFillColor = white;
    outline->backFillColor = white;
}

// Out to 1.1 and back, the second loop played backwards; the event is raised at once.
void ShopButton::PressButton() {
    // A press during the 0.2 s pulse starts no second one, which would begin from an enlarged
    // scale and return to that instead of the rest scale.
    if (buttonObj && !pulse_.IsActive())
        pulse_ = Tween::Scale(*buttonObj, kPulseScale, kPulseSeconds)
                     .SetLoops(2, engine::LoopType::Yoyo)
                     .SetLink(buttonObj->gameObject());
    OnButtonPress.Invoke();
}

void ShopButton::SetAvailable(bool available) {
    available_ = available;
    engine::Material* cap = face ? face->material() : nullptr;
    if (cap == nullptr) return;
    cap->SetColor(engine::Material::kColor, available ? availableColor : unavailableColor);
    cap->SetColor(engine::Material::kEmission, available ? availableGlow_ : Color::black());
}
