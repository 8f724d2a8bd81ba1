/*
 * Ties a behaviour to the current world's coroutine scheduler, passing itself as owner so that it
 * starts and stops only its own coroutines.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() {
    // With no current world there is no list or scheduler left to leave.
    if (World* world = World::TryCurrent()) {
        world->UnregisterBehaviour(this);
        world->coroutines().StopAllOwnedBy(this);
    }
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine coroutine) {
    // Release hands over ownership of the frame, so the refusal below must destroy it or it would
    // leak.
    auto handle = coroutine.Release();
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive!",
                   gameObject().name);
        handle.destroy();
        return {};
    }
    return {Coroutines().Start(handle, this, &handle.promise().entry)};
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    if (handle) Coroutines().Stop(handle.id, this);
}

void Behaviour::StopAllCoroutines() {
    Coroutines().StopAllOwnedBy(this);
}

}  // namespace engine
