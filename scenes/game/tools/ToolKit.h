#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/player/Grabbable.h"

// The parts every counter tool shares: a root on the props layer resting on its spot with a
// box to aim at, a kinematic body and an outline; and the grabbable's settings to go back to
// its own place a few seconds after it is let go.
namespace toolkit {

// The box is the aim's target as much as the body's shape: it holds the root, where the
// player's aim is drawn to, and is thick enough to be hit from a glance across the counter.
struct ToolBody {
    const char* name;
    engine::Vector3 restEuler;
    engine::Vector3 boxCentre;
    engine::Vector3 boxSize;
    float mass = 0.3f;
};

engine::GameObject* ToolRoot(const ToolBody& body, engine::Transform& spot);

void SetUpGrabbable(Grabbable& tool, engine::Vector3 holdOffset, engine::Vector3 holdEuler);

template <class T>
T* AddTool(engine::GameObject& root, engine::Vector3 holdOffset, engine::Vector3 holdEuler) {
    T* tool = root.AddComponent<T>();
    SetUpGrabbable(*tool, holdOffset, holdEuler);
    return tool;
}

}  // namespace toolkit
