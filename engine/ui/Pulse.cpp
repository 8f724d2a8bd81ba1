/*
 * Drives the object's local scale from unscaled time, and returns it to 1 while the button cannot
 * be pressed or once disabled.
 */
#include "engine/ui/Pulse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace engine {

void Pulse::Update() {
    const Button* button = GetComponent<Button>();
    if (whileInteractable && button != nullptr && !button->IsInteractable()) {
        SetScale(1.0f);
        return;
    }
    float phase = Time::unscaledTime() / std::max(period, 0.01f) * 2.0f * Mathf::PI;
    // The bracket runs from 0 to 2, so with amplitude 0.06 the scale peaks at 1.06 half a period
    // in.
    SetScale(1.0f + amplitude * 0.5f * (1.0f - std::cos(phase)));
}

void Pulse::OnDisable() {
    SetScale(1.0f);
}

void Pulse::SetScale(float scale) {
    transform().setLocalScale({scale, scale, 1.0f});
}

}  // namespace engine
