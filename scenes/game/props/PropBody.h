#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/player/Grabbable.h"

// How a prop rests on the counter and how big its touch is. The box is what the aim ray and
// the body's contacts meet, so it wraps the whole look.
struct PropShape {
    const char* name;
    engine::Vector3 colliderCenter;
    engine::Vector3 colliderSize;
    float mass = 0.5f;
    engine::Vector3 restEuler{0, 180, 0};
};

// How the hand holds it, and the analytics event that its grab sends.
struct PropGrip {
    engine::Vector3 offset;
    engine::Vector3 euler;
    const char* grabEvent = "";
};

// A prop's root object resting at `spot`: on the props layer, a box collider, a kinematic body
// until it is grabbed, a highlight outline. It is inactive until its builder has wired it.
engine::GameObject* PropBody(const PropShape& shape, engine::Transform& spot);

// The grabbable's settings every prop shares: its outline, its grip, and the way back to its own
// spot 5 s after it was let go, so that the counter stays tidy.
void SetUpProp(Grabbable& prop, const PropGrip& grip);

template <class T>
T* AddProp(engine::GameObject& body, const PropGrip& grip) {
    auto* prop = body.AddComponent<T>();
    SetUpProp(*prop, grip);
    return prop;
}
