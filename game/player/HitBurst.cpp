/*
 * Replays one shared particle burst at a given point.
 */
#include "game/player/HitBurst.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace {
constexpr float kBurstScale = 0.5f;
}

void PlayHitBurst(engine::ParticleSystem* burst, engine::Vector3 point) {
    if (burst == nullptr) return;
    engine::Transform& place = burst->transform();
    place.SetPositionAndRotation(point, engine::Quaternion::LookRotation(engine::Vector3::back()));
    // Set outright, not multiplied into the current scale, so a reused burst does not shrink with
    // each blow.
    place.setLocalScale(engine::Vector3::one() * kBurstScale);
    burst->Stop();  // a burst still playing starts again
    burst->Play();
}
