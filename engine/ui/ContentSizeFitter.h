#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutSchedule.h"

namespace engine {

// Sizes its own box to what its content prefers (its layout group, or its text) on the axes it
// fits; the box grows about its pivot. Sized when enabled and after the updates as
// LayoutSchedule says.
class ContentSizeFitter : public Behaviour {
public:
    bool fitWidth = false;
    bool fitHeight = true;

    void SetLayout();
    void OnEnable() override { SetLayout(); }
    void LateUpdate() override {
        if (schedule_.Due()) SetLayout();
    }

private:
    LayoutSchedule schedule_;
};

}  // namespace engine
