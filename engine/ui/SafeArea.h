#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutSchedule.h"

namespace engine {

// Fits its box to the screen canvas less the screen's safe insets (notches, system bars) and a
// `margin` on every side, so what is built inside it stays clear of the edges and readable at
// any size. Fitted when enabled and after the updates as LayoutSchedule says, as the screen may
// turn.
class SafeArea : public Behaviour {
public:
    float margin = 16.0f;  // canvas units

    void Fit();
    void OnEnable() override { Fit(); }
    void LateUpdate() override {
        if (schedule_.Due()) Fit();
    }

private:
    LayoutSchedule schedule_;
};

}  // namespace engine
