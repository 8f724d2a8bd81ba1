/*
 * Both helpers start from the camera of the current game's player, and a missing manager, player
 * or camera comes back as null or false.
 */
#include "game/props/UsableProp.h"

#include "engine/physics/Physics.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"

engine::Transform* UsableProp::PlayerCamera() {
    GameManager* game = GameManager::instance.get();
    PlayerInteraction* player = game ? game->playerInteraction.get() : nullptr;
    return player ? player->playerCamera.get() : nullptr;
}

bool UsableProp::LookRay(float range, int layerMask, engine::RaycastHit& hit) {
    engine::Transform* camera = PlayerCamera();
    if (camera == nullptr) return false;
    engine::Vector3 forward = camera->forward();
    // A forward of almost no length is cast as zero, since normalizing it would divide by nearly
    // nothing.
    forward = forward.magnitude() > 1e-5f ? forward.normalized() : engine::Vector3::zero();
    return engine::Physics::Raycast(camera->position(), forward, hit, range, layerMask);
}
