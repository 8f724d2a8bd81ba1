#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/session/GameManager.h"
#include "game/session/TutorialData.h"

// The places a tutorial step can name: where its arrow hangs and where the view turns to.
struct TutorialPlace {
    engine::Transform* point = nullptr;
    engine::GameObject* arrow = nullptr;
};

// A bobbing gold arrow pointing down at `point`, hidden until a step shows it.
engine::GameObject* BuildTutorialArrow(const char* name, engine::Vector3 point);

// The steps of assets/tutorial/steps.json wired to the scene's places and to `game`'s
// operations. Unknown places and events are left out of their step with a warning.
std::vector<TutorialData> LoadTutorialSteps(const std::map<std::string, TutorialPlace>& places,
                                            GameManager& game);
