#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/FrameSystem.h"

namespace sdk {

// Where the stand-ins deliver their answers: on the main thread, at the start of a frame (where
// outside completions arrive), once their latency of real time has passed. A real SDK answers
// from its own threads through the engine's main-thread queue; this is that queue. Answers still
// pending when the world ends go with it.
class SdkDispatch final : public engine::FrameSystem {
public:
    // Runs `answer` at the start of the first later frame at which `delaySeconds` of real time
    // have passed; never inside the current frame, even for 0.
    static void Post(float delaySeconds, std::function<void()> answer);
    // Answers not yet delivered in the current world.
    static int PendingCount();

    void PreFrame() override;

private:
    struct Pending {
        double due;
        int postedFrame;
        uint64_t order;
        std::function<void()> answer;
    };
    std::vector<Pending> pending_;
    uint64_t lastOrder_ = 0;
};

}  // namespace sdk
