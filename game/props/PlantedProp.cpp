/*
 * Finds a visitor that can carry the held prop, then attaches the prop and later frees it. Update
 * runs SightCheck at intervals, which remembers the visitor in sight and sets the use button. A
 * derived class calls PlantOn, which tests that visitor again, moves the prop to the mount and
 * calls Planted when it has settled. Release takes the prop off again.
 */
#include "game/props/PlantedProp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/visitors/Visitor.h"

using engine::Ease;
using engine::Tween;

namespace {

constexpr float kUnscaleSeconds = 0.25f;

}  // namespace

PlayerInteraction* PlantedProp::Player() {
    GameManager* game = GameManager::instance.get();
    return game ? game->playerInteraction.get() : nullptr;
}

bool PlantedProp::CanCarry(const Visitor& candidate) {
    return candidate.gameObject().activeInHierarchy() && candidate.AwaitsDecision() &&
           candidate.OnItsFeet() && candidate.jetPackContainer &&
           candidate.jetPackContainer->childCount() == 0;
}

// [SECTION] the sight check while held

void PlantedProp::Update() {
    if (!grabbed || engine::Time::time() < nextRaycastTime) return;
    SightCheck();
    // The next check counts from this one, so a long frame delays a check but never causes several
    // in a row.
    nextRaycastTime = engine::Time::time() + raycastInterval;
}

// The use button follows what is in sight, and greys out as soon as the visitor seen can no
// longer carry the prop (decided, walking off) or nothing is in sight.
void PlantedProp::SightCheck() {
    PlayerInteraction* player = Player();
    engine::RaycastHit hit;
    if (!LookRay(range, layerMask, hit) || hit.collider == nullptr) {
        // Only the step from a visitor to nothing greys the button; further empty checks leave it
        // alone.
        if (visitor && player) player->SetUseButton(false);
        visitor.Reset();
        return;
    }
    visitor = hit.collider->gameObject().GetComponent<Visitor>();
    // The visitor is remembered even when it cannot carry the prop, so a set reference alone does
    // not permit planting.
    if (player) player->SetUseButton(visitor && CanCarry(*visitor));
}

// [SECTION] onto the visitor and off again

bool PlantedProp::PlantOn(engine::Vector3 localPosition, engine::Vector3 localEuler) {
    // The last check may be some time old, and the visitor may have been decided or have gone
    // since.
    if (!visitor || !CanCarry(*visitor)) return false;
    engine::Ref<Visitor> carrier = visitor;
    transform().SetParent(carrier->jetPackContainer.get(), true);
    if (coll) coll->setEnabled(false);
    if (doScale) Tween::Scale(transform(), 1.0f, kUnscaleSeconds).SetEase(Ease::InSine);
    // This also stops the sight check, which could otherwise light the button again for a prop
    // that has left the hand.
    grabbed = false;
    engine::Sequence::Create()
        .Append(Tween::LocalMove(transform(), localPosition, kPlaceSeconds).SetEase(Ease::InSine))
        .Join(Tween::LocalRotate(transform(), localEuler, kPlaceSeconds).SetEase(Ease::InSine))
        .AppendCallback([this, carrier] {
            if (carrier) Planted(*carrier);
        })
        .SetTarget(engine::Ref<engine::Object>(this));
    if (PlayerInteraction* player = Player()) {
        player->LetGo(*this);
        player->SetUseButton(false);
    }
    if (coll) coll->setIsTrigger(true);
    return true;
}

void PlantedProp::Release() {
    transform().SetParent(nullptr, true);
    Drop();
    // Comes after Drop so that it has the last word on the body: a kinematic one does not fall.
    if (rb) rb->setIsKinematic(true);
}
