#include "game/player/Grabbable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/outfits/OutlineFade.h"
#include "game/player/PlayerHands.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/shop/RewardedPropsHandler.h"
#include "services/analytics/FBAnalytics.h"

using engine::Ref;
using engine::Tween;

namespace {

constexpr float kOutlineFade = 0.3f;
constexpr float kUnscaleSeconds = 0.25f;
constexpr float kSettleDelay = 0.2f;
constexpr float kReturnShrink = 0.9f;
// How often a returned item is checked, and how far below its counter place it must lie to
// count as fallen off the counter.
constexpr float kFallCheckSeconds = 3.0f;
constexpr float kFallenBelow = 0.3f;

// A random resting place on the counter, or none when the scene has none.
bool TablePoint(engine::Vector3& point) {
    GameManager* game = GameManager::instance.get();
    if (game == nullptr || game->table.empty()) return false;
    const Ref<engine::Transform>& spot =
        game->table[engine::Random::Range(0, static_cast<int>(game->table.size()))];
    if (!spot) return false;
    point = spot->position();
    return true;
}

}  // namespace

void Grabbable::Awake() {
    if (outline) outline->setEnabled(false);
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!coll) coll = GetComponent<engine::Collider>();
    restScale_ = transform().localScale();
    if (!GetBackToInitialPosition) return;
    if (autoGetStartPos) {
        startPos = transform().position();
        startRot = transform().rotation();
    } else if (getBackToTable) {
        hasStartRot_ = false;
        if (!TablePoint(startPos)) startPos = transform().position();
    } else if (startPosTransform) {
        startPos = startPosTransform->position();
        startRot = startPosTransform->rotation();
    }
}

PlayerHands* Grabbable::Hands() const {
    return holder_.get();
}

bool Grabbable::IsRewardedProp() const {
    return isOnRewardedAd && rb && rb->isKinematic();
}

void Grabbable::ShowOutline(bool show) {
    if (!outline) return;
    outlineTween.Kill();
    Ref<engine::Outline> target = outline;
    outlineTween = Tween::Float(
                       outline->outlineColor.a, show ? 1.0f : 0.0f, kOutlineFade,
                       [target](float alpha) {
                           if (target) target->outlineColor = engine::Color(1, 1, 1, alpha);
                       },
                       target)
                       .OnStart([target, show] {
                           if (!target) return;
                           if (show) target->setEnabled(true);
                           UseOutlinePassOnly(*target);
                       })
                       .OnComplete([target, show] {
                           if (target && !show) target->setEnabled(false);
                       });
}

void Grabbable::Grab(engine::Transform& grabPoint, float grabDur, engine::Ease grabEase) {
    ReturnToStartPosTween.Kill();
    transform().SetParent(&grabPoint, true);
    if (rb) rb->setIsKinematic(true);
    if (coll) coll->setEnabled(false);
    Tween::LocalMove(transform(), grabPositionOffset, grabDur).SetEase(grabEase);
    Tween::LocalRotate(transform(), grabRotationOffset, grabDur).SetEase(grabEase);
    if (doScale) Tween::Scale(transform(), grabScale, grabDur).SetEase(grabEase);
    ShowOutline(false);
    Tween::DelayedCall(
        grabDur, *this,
        [this] {
            if (coll) coll->setEnabled(true);
        },
        false);
    grabbed = true;
    holder_ = grabPoint.GetComponentInParent<PlayerHands>();
    if (coll && isVisitorWeapon) coll->setIsTrigger(false);
    engine::Log::Info("{} grabbed!", gameObject().name);
    if (!grabEvent.empty()) FBAnalytics::CustomEvent(grabEvent);
    SoundManager::PlayGrab();
    if (grabCue) GameManager::RaiseTutorialCue(*grabCue);
}

void Grabbable::Drop() {
    transform().SetParent(nullptr, true);
    if (rb) rb->setIsKinematic(false);
    if (coll) coll->setEnabled(true);
    if (doScale) Tween::Scale(transform(), 1.0f, kUnscaleSeconds).SetEase(engine::Ease::InSine);
    grabbed = false;
    holder_.Reset();
    engine::Log::Info("{} dropped!", gameObject().name);
    if (!GetBackToInitialPosition) return;
    ReturnToStartPosTween.Kill();
    ReturnToStartPosTween = Tween::DelayedCall(
        static_cast<float>(ReturnInSeconds), *this,
        [this] {
            if (!grabbed) ReturnToInitialPosition();
        },
        false);
}

// A rewarded prop goes back into the rotation, locked.
void Grabbable::ReturnToInitialPosition() {
    if (rb) rb->setIsKinematic(true);
    if (getBackToTable) {
        ReturnToCounter();
    } else {
        transform().setPosition(startPos);
        if (hasStartRot_) transform().setRotation(startRot);
    }
    if (rb) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    ReturnToStartPosTween = {};
    if (isOnRewardedAd && RewardedPropsHandler::instance) {
        RewardedPropsHandler::instance->AddProp(gameObject());
        gameObject().SetActive(false);
        return;
    }
    if (getBackToTable) WatchForFall();
}

// Each return to the counter makes the item a tenth smaller than it was made, not than it was
// last: it never shrinks away. It drops onto its place rather than appearing inside the prop
// there, which shot it off the counter.
void Grabbable::ReturnToCounter() {
    TablePoint(startPos);
    if (!isOnRewardedAd)
        Tween::DelayedCall(
            kSettleDelay, *this,
            [this] {
                if (rb && !grabbed) rb->setIsKinematic(false);
            },
            false);
    transform().setLocalScale(restScale_ * kReturnShrink);
    transform().setPosition(startPos + engine::Vector3(0, kDropHeight, 0));
    transform().setRotation(engine::Random::rotation());
}

// One that comes off the counter all the same (it rolls off, or something thrown knocks it
// off), to the floor where the doorkeeper cannot reach it, comes back. A grab ends the watch, as
// it cancels a return.
void Grabbable::WatchForFall() {
    ReturnToStartPosTween = Tween::DelayedCall(
        kFallCheckSeconds, *this,
        [this] {
            if (transform().parent() != nullptr) return;  // in a hand
            if (transform().position().y < startPos.y - kFallenBelow) {
                ReturnToInitialPosition();
            } else {
                WatchForFall();
            }
        },
        false);
}
