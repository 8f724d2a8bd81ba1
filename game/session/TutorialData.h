#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/session/TutorialCue.h"

// A scene event: what the scene wires to a tutorial moment (hide an overlay, advance a step...).
using TutorialEvent = std::function<void()>;

// One step of the guided first run, as the scene configures it.
struct TutorialData {
    engine::Ref<engine::GameObject> arrow;
    std::string tutorialText;
    engine::Ref<engine::Transform> lookTowards;
    float lookDuration = 1.0f;
    engine::Ref<engine::Transform> moveTowards;
    float moveDuration = 1.0f;
    float startDelay = 0.0f;
    TutorialEvent onTutorialStepStart;
    TutorialEvent onTutorialStepEnd;
    TutorialEvent onLookEnd;
    // The step ends when the player does one of these...
    std::vector<TutorialCue> waitsFor;
    // ...or by itself this many seconds after its start event (0: it does not).
    float advanceAfter = 0.0f;
};
