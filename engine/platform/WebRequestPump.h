#pragma once

#include "engine/core/FrameSystem.h"

namespace engine {

// Hands finished web requests to their owners at the start of each frame, on the main thread.
// Made by the first request of a World.
class WebRequestPump : public FrameSystem {
public:
    void PreFrame() override;
};

}  // namespace engine
