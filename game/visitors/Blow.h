#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class Visitor;

// A blow of a fist, a hammer or a flying prop as its contacts report it. Only a touch of a
// visitor's ragdoll bone counts, and one at most per `kPause`: the blow's gate closes on it. The
// touched bone is pushed back along the contact; the visitor hit counts only while it is inspected.
struct Blow {
    static constexpr float kPause = 0.4f;

    // The touch counts as a blow: `canDamage` was open and the other object is a visitor bone.
    // The gate is then shut for kPause (a call owned by `owner`) and `sound` plays.
    static bool Lands(const engine::Collision& contact, bool& canDamage, engine::Object& owner,
                      engine::AudioClip* sound);
    // Pushes the touched body by `push` against the contact's normal; false when it has none.
    static bool PushBack(const engine::Collision& contact, float push);
    // The visitor the touched bone belongs to, if it is being inspected.
    static Visitor* InspectedVisitor(const engine::Collision& contact);
    // The visitor at the counter takes the hit (it may be another than the one touched).
    static void AngerCurrentVisitor();
};
