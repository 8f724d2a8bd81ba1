#pragma once

#include "engine/core/Behaviour.h"

// Draws its renderer late, after the see-through surfaces, so an outline shell shows over the
// body it sits on.
class MakeSeeThrough : public engine::Behaviour {
public:
    static constexpr int kRenderQueue = 3002;
    void Start() override;
};
