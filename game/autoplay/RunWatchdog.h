#pragma once

#include "engine/core/Behaviour.h"

// The last line of defence of a driven run (--autoplay, --script): when the level has not
// advanced for kStallSeconds of game time, wherever the game is (the main menu included), the
// run ends with status 1 and a message. The players' own limits, such as a level not finished
// within RunReport::kLevelTimeLimit, are shorter and speak first where they apply. Real time is
// not used, so a headless run ends at the same frame on every machine.
class RunWatchdog : public engine::Behaviour {
public:
    static constexpr float kStallSeconds = 300.0f;

    void Update() override;

private:
    int lastIncrements_ = -1;
    float lastAdvance_ = 0.0f;
    bool fired_ = false;
};
