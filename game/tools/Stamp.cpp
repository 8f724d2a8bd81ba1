#include "game/tools/Stamp.h"

#include <string>

#include "engine/anim/RagdollBone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/visitors/Visitor.h"
#include "services/analytics/FBAnalytics.h"

using engine::Ref;
using engine::Tween;

namespace {

constexpr float kSwingStep = 0.2f;
constexpr int kBoneLayer = 5;
constexpr int kPersonEventMaxLevel = 30;

PlayerInteraction* Hands() {
    GameManager* game = GameManager::instance.get();
    return game != nullptr ? game->playerInteraction.get() : nullptr;
}

bool PrimaryPointerHeld() {
    engine::EventSystem* events = engine::EventSystem::Find();
    return events != nullptr &&
           (events->IsPointerDown(engine::PointerEventData::kMouse) || events->IsPointerDown(0));
}

}  // namespace

void Stamp::Use() {
    if (isStamping || swinging_) return;
    PlayerInteraction* hands = Hands();
    if (hands == nullptr || !hands->RHandBone) return;
    swinging_ = true;
    hands->HideLHand();
    if (hands->RHandAnimator) hands->RHandAnimator->setEnabled(false);
    if (hands->RHandStampRot)
        Tween::LocalRotate(*hands->RHandBone, hands->RHandStampRot->localEulerAngles(), kSwingStep);
    Ref<Stamp> self(this);
    Tween::DelayedCall(
        kSwingStep,
        [self] {
            if (self) self->Strike();
        },
        false);
}

void Stamp::Strike() {
    PlayerInteraction* hands = Hands();
    if (hands == nullptr || !hands->RHandBone) {
        swinging_ = false;
        return;
    }
    isStamping = true;
    engine::Transform& bone = *hands->RHandBone;
    engine::Vector3 origin = bone.position();
    engine::Vector3 aim = stampPos ? stampPos->position() : origin;
    engine::Vector3 towards = aim - origin;
    float distance = towards.magnitude();
    engine::Vector3 target = aim;
    engine::RaycastHit hit;
    if (distance > 1e-5f &&
        engine::Physics::Raycast(origin, towards / distance, hit, distance, stampLayerMask)) {
        target = hit.point + hitOffset;
        if (MyDecal)
            MyDecal->Paint(hit.point, engine::Quaternion::LookRotation(-hit.normal), 0, 1.0f, 0,
                           PrimaryPointerHeld());
    }
    Ref<Stamp> self(this);
    Tween::Move(bone, target, kSwingStep).OnComplete([self] {
        if (self) self->ComeBack();
    });
}

void Stamp::ComeBack() {
    SoundManager::PlaySfx(stampSfx.get());
    PlayerInteraction* hands = Hands();
    if (hands == nullptr || !hands->RHandBone) {
        isStamping = swinging_ = false;
        return;
    }
    engine::Transform& bone = *hands->RHandBone;
    engine::Vector3 restPosition =
        stampIdlePos ? stampIdlePos->localPosition() : bone.localPosition();
    engine::Vector3 restAngles =
        stampIdlePos ? stampIdlePos->localEulerAngles() : bone.localEulerAngles();
    Tween::LocalMove(bone, restPosition, kSwingStep);
    Ref<Stamp> self(this);
    Tween::LocalRotate(bone, restAngles, kSwingStep).OnComplete([self] {
        if (!self) return;
        PlayerInteraction* later = Hands();
        if (later != nullptr && later->RHandAnimator) later->RHandAnimator->setEnabled(true);
        self->isStamping = false;
        self->swinging_ = false;
        GameManager* game = GameManager::instance.get();
        if (game != nullptr && GameManager::isTutorial() && game->tutorialIndex == 9)
            game->NextTutorial();
    });
}

void Stamp::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject == nullptr || collision.gameObject->layer() != kBoneLayer ||
        !isStamping)
        return;
    engine::Log::Info("Stamp {}", StampTypeName(stampType));
    isStamping = false;
    Decide(collision);
}

void Stamp::Decide(const engine::Collision& collision) {
    engine::RagdollBone* bone =
        collision.collider ? engine::RagdollBone::Of(*collision.collider) : nullptr;
    Visitor* visitor = bone ? bone->GetOwnerComponent<Visitor>() : nullptr;
    // One decision per visitor, and only while it is being inspected.
    if (visitor == nullptr || visitor->stamped || visitor->visitorState != VisitorState::Checking)
        return;
    visitor->stamped = true;
    bool green = stampType == StampType::Green;
    int level = GameManager::levelNum();
    if (level <= kPersonEventMaxLevel)
        FBAnalytics::CustomEvent("Person_" + std::to_string(level) +
                                 (green ? "_Approved" : "_ReJected"));
    Ref<Visitor> decided(visitor);
    Tween::DelayedCall(
        kDecisionDelay,
        [decided, green] {
            if (!decided) return;
            if (green)
                decided->GoToCasino();
            else
                decided->GoToRejectedPos1();
        },
        false);
    if (stampParticle && collision.contactCount() > 0) {
        stampParticle->transform().setPosition(collision.GetContact(0).point -
                                               engine::Vector3(0, 0, 0.1f));
        stampParticle->Play();
    }
}
