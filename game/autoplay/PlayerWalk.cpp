#include "game/autoplay/PlayerWalk.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/autoplay/InputDriver.h"
#include "game/player/PlayerInteraction.h"

using engine::Vector3;

namespace {

// The walk's inside, kept off its invisible walls; a rack is reached from in front of it.
constexpr float kWalkLeft = -4.2f, kWalkRight = 2.9f, kWalkFront = -2.75f, kWalkBack = -4.9f;
// The look turns at most 40 degrees down: something low is aimed at from further off. Aimed
// at along this slope (35 degrees), from at most this far.
constexpr float kLookDownSlope = 0.7f;
constexpr float kFarthestAim = 2.3f;
constexpr float kNearestAim = 0.6f;
constexpr float kArrived = 0.12f;

Vector3 InsideTheWalk(Vector3 spot) {
    return {std::clamp(spot.x, kWalkLeft, kWalkRight), 0.0f,
            std::clamp(spot.z, kWalkBack, kWalkFront)};
}

}  // namespace

Vector3 PlayerWalk::Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// The stick moves the player in his body's frame (the camera rig can look elsewhere, as the
// tutorial turns it), so it is pushed in that frame: the walk is straight whichever way he looks.
bool PlayerWalk::WalkTo(const PlayerMoves& moves, Vector3 spot) {
    const engine::Transform& body = moves.hands.transform();
    Vector3 to = Flat(spot) - Flat(body.position());
    if (to.magnitude() < kArrived) return true;
    Vector3 forward = Flat(body.forward()).normalized();
    Vector3 right = Flat(body.right()).normalized();
    float push = engine::Mathf::Clamp(to.magnitude() * 3.0f, 0.25f, 1.0f);
    engine::Vector2 stick =
        engine::Vector2{Vector3::Dot(to, right), Vector3::Dot(to, forward)}.normalized() * push;
    moves.driver.Move(stick, 0.1f);
    return false;
}

// Far enough from `target` to look down at it, near enough to reach it: once there, true.
bool PlayerWalk::WalkWithinAim(const PlayerMoves& moves, Vector3 target) {
    engine::Transform* camera = moves.hands.playerCamera.get();
    if (camera == nullptr) return true;
    float drop = camera->position().y - target.y;
    float want = engine::Mathf::Clamp(drop / kLookDownSlope, kNearestAim, kFarthestAim);
    Vector3 away = Flat(moves.hands.transform().position()) - Flat(target);
    float distance = away.magnitude();
    if (distance > want - 0.25f && distance < std::min(want + 0.4f, kFarthestAim + 0.3f))
        return true;
    Vector3 direction = distance > 1e-3f ? away / distance : Vector3{0, 0, 1};
    WalkTo(moves, InsideTheWalk(Flat(target) + direction * want));
    return false;
}
