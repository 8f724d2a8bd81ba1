#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {

// Frames run at 60 Hz, so a tween made before Step() has played k/60 s after Step(k).
class TweenFixture : public EngineTest {
public:
    std::vector<std::string> journal;

    Transform& Thing(const std::string& name = "thing") { return Make(name)->transform(); }
    // A callback that writes "what@frame" into the journal.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
};

}  // namespace engine::testing
