/*
 * Decides what a fist's contact does. OnCollisionEnter() lets a contact through only during a
 * punch and only if it counts as a blow, then pushes back what was struck, angers the visitor
 * under inspection and, when the super punch is armed, goes on to BodySlam().
 */
#include "game/player/PunchCollider.h"

#include "engine/anim/RagdollBone.h"
#include "engine/physics/Collision.h"
#include "engine/tween/Tween.h"
#include "game/player/HitBurst.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Blow.h"
#include "game/visitors/KnockDown.h"
#include "game/visitors/Visitor.h"

using engine::Vector3;

namespace {

constexpr float kContactPush = 10.0f;
constexpr float kDisarmDelay = 0.5f;
// The forward and upward parts are 20 each, so the velocity points 45 degrees up at about 28.3.
const KnockDown kSuperPunch{.velocity = (Vector3::forward() + Vector3::up()) * 20.0f,
                            .duration = 0.05f};

PlayerInteraction* Player() {
    return GameManager::instance ? GameManager::instance->playerInteraction.get() : nullptr;
}

}  // namespace

void PunchCollider::OnCollisionEnter(const engine::Collision& collision) {
    PlayerInteraction* player = Player();
    if (player == nullptr || !player->punching ||
        !Blow::Lands(collision, canDamage, *this, punchSound.get()))
        return;
    if (!Blow::PushBack(collision, kContactPush)) return;
    Visitor* visitor = Blow::InspectedVisitor(collision);
    // The push has been given by now, so a struck body that is not the inspected visitor's is
    // still shoved, without anger or a slam.
    if (visitor == nullptr) return;
    Blow::AngerCurrentVisitor();
    if (player->IsSuperPunch) BodySlam(*visitor, collision);
}

void PunchCollider::BodySlam(Visitor& visitor, const engine::Collision& collision) {
    PlayHitBurst(bodySlamParticle.get(), collision.GetContact(0).point);
    SoundManager::PlaySfx(superPunchSound.get());
    engine::RagdollBone* bone = engine::RagdollBone::Of(*collision.collider);
    kSuperPunch.Apply(visitor, bone->body());
    PlayerInteraction* player = Player();
    // A landed slam uses up the super punch: half a second later the glow goes out and the button
    // returns.
    engine::Tween::DelayedCall(kDisarmDelay, *player, [player] { player->SuperPunch(false); });
}
