/*
 * Moves a visitor through the queue as a state machine driven by its target point. Update walks
 * the body to targetPos and turns it; OnArrived then compares that point with the manager's points
 * and picks the next step. Taking the counter frees the waiting place and spawns the next visitor,
 * while a decision sends this one out and completes the level after a delay. ResetVisitor undoes
 * everything a visit changed, so that the same body can be enabled again. Delayed steps belong to
 * the visitor and check its state when they run.
 */
#include "game/visitors/Visitor.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/RigidbodyMover.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalPainter.h"
#include "engine/tween/Tween.h"
#include "game/player/Grabbable.h"
#include "game/player/IUsable.h"
#include "game/session/GameManager.h"
#include "game/session/SoundManager.h"
#include "game/visitors/VisitorPool.h"
#include "services/analytics/LevelAnalytics.h"

using namespace engine;

namespace {

// Horizontal distance at which walking gives way to turning on the spot.
constexpr float kStopDistance = 0.3f;
constexpr float kArrivedAngle = 1.0f;
constexpr float kWalkSpeed = 1.2f;  // a mover's default
constexpr float kVipMarkDelay = 0.5f;
constexpr float kFreezeDelay = 0.3f;
constexpr float kEntryLineDelay = 2.0f;
constexpr float kSetOffDelay = 1.0f;
// Counted from the decision, like kSetOffDelay: the visitor sets off at 1.0 s and the level
// completes at 3.5 s, 2.5 s into its walk.
constexpr float kNextLevelDelay = 3.5f;
constexpr float kUnloadDelay = 0.1f;
constexpr float kMouthOpenWeight = 50.0f;
constexpr float kMouthTweenSeconds = 0.3f;
constexpr float kLipInterval = 0.15f;

GameManager* Manager() {
    return GameManager::instance.get();
}

std::string NameOf(const Ref<Visitor>& visitor) {
    return visitor ? visitor->gameObject().name : std::string();
}

// The level is complete: advance it and call the next visitor forward, now or once one waits.
void CompleteLevel() {
    GameManager* manager = Manager();
    if (manager == nullptr) return;
    // Comes before the call forward, because the spawn that GotoStandPos starts works out the next
    // VIP from the level number.
    manager->IncrementLevel();
    if (Ref<Visitor> waiting = manager->waitingVisitor) {
        waiting->GotoStandPos();
    } else if (VisitorPool::instance) {
        VisitorPool::instance->CallForwardWhenWaiting();
    }
}

void ReleaseUnusedAssetsSoon() {
    // This call has no owner, so a reset that kills the visitor's own calls leaves it due.
    Tween::DelayedCall(kUnloadDelay, [] { Resources::UnloadUnusedAssets(); });
}

}  // namespace

// [SECTION] activation and every frame

void Visitor::OnEnable() {
    if (SkeletonMeshRenderer && RefMeshRenderer) {
        // Sharing the root and bones makes this mesh follow the same skeleton as the reference
        // mesh.
        SkeletonMeshRenderer->rootBone = RefMeshRenderer->rootBone;
        SkeletonMeshRenderer->bones = RefMeshRenderer->bones;
    }
    bodyTemp = Random::Range(bodyTempRange.x, bodyTempRange.y);
    drunkVal = GameManager::isTutorial() ? 0.1f : Random::Range(0.0f, 1.0f);

    GameManager* manager = Manager();
    // Only a visitor fresh from a reset starts walking here, and only while the waiting place is
    // free. The first tutorial character skips that place and is already Checking on its way, so
    // its eyes follow the player as it walks.
    if (visitorState == VisitorState::Spawning && manager != nullptr && !manager->waitingVisitor) {
        if (GameManager::isTutorial() && GameManager::characterIndex() == 0) {
            SetTarget(manager->standPos.get());
            visitorState = VisitorState::Checking;
        } else {
            SetTarget(manager->waitPos.get());
        }
        startMoving = true;
    }

    // The flag is read late because SpawnNextThenSetOff may set isVip on a visitor that is already
    // active.
    Tween::DelayedCall(kVipMarkDelay, *this, [this] {
        if (vipParticle) vipParticle->SetActive(isVip);
    });
    ChooseVoice();
    if (expressionManager) expressionManager->PlayExpression("Neutral");
}

void Visitor::Update() {
    if (visitorState == VisitorState::Checking) LookAtPlayer();
    ShowBurning();
    if (!startMoving) return;
    // Knocked down, the visitor goes on where it left off once it stands again.
    if (OnItsFeet()) {
        WalkTowardsTarget();
    } else {
        StopBody();
    }
}

// While `burnTime` runs the body burns: the pose and the flames.
void Visitor::ShowBurning() {
    // A negative burnTime means not burning; at exactly 0 the body still burns for this frame.
    bool burning = burnTime >= 0.0f;
    if (burning) burnTime -= Time::deltaTime();
    if (animator) animator->SetBool(engine::BodyParameter::Burn, burning);
    // Play and Stop are called only when the emission differs from the wanted state, not every
    // frame.
    if (!burnParticle || burning == burnParticle->isEmitting()) return;
    if (burning) {
        burnParticle->Play();
    } else {
        burnParticle->Stop();
    }
}

void Visitor::LookAtPlayer() {
    GameManager* manager = Manager();
    Camera* camera =
        manager != nullptr && manager->playerCamera ? manager->playerCamera.get() : Camera::main();
    if (camera == nullptr) return;
    Vector3 player = camera->transform().position();
    for (const Ref<Transform>& eye : eyes) {
        if (eye) eye->LookAt(player);
    }
}

// [SECTION] walking

void Visitor::SetTarget(Transform* point) {
    targetPos = point;
    // The rotation is copied now, while the position is read afresh each frame. A null point keeps
    // the old rotation, and WalkTowardsTarget then stops the walk.
    if (point != nullptr) targetRot = point->rotation();
}

void Visitor::FreezeAt(Transform* point) {
    // Only if the visitor still stands there: a call forward may have come in between.
    if (point == nullptr || targetPos != point || startMoving) return;
    // Without a rigidbody there is nothing to freeze, so placing the transform exactly is enough.
    if (!rb) {
        transform().SetPositionAndRotation(point->position(), point->rotation());
        return;
    }
    rb->setVelocity(Vector3::zero());
    rb->setAngularVelocity(Vector3::zero());
    rb->MovePosition(point->position());
    rb->MoveRotation(point->rotation());
    // The body stays locked until SetWalkingConstraint replaces this, which is why the steps that
    // send a visitor off call it.
    rb->setConstraints(RigidbodyConstraints::FreezeAll);
}

void Visitor::WalkTowardsTarget() {
    if (!targetPos) {
        startMoving = false;
        return;
    }
    Vector3 offset = targetPos->position() - transform().position();
    // Height is ignored, so a target point above or below the body's origin can still be reached.
    offset.y = 0.0f;
    float distance = offset.magnitude();
    if (distance >= kStopDistance) {
        // The distance is at least kStopDistance here, so the division is never by zero.
        MoveBody(offset / distance);
        return;
    }
    StopBody();
    // Closer than 0.01 the visitor still turns and arrives, so it can never stall on the spot.
    Quaternion turned =
        Quaternion::Slerp(transform().rotation(), targetRot, Time::deltaTime() * RotSpeed);
    // With RotSpeed 10 at 60 frames a second, a frame covers about a sixth of the remaining angle:
    // 90 degrees become 75, then 62.5. Arrival waits until the body is within kArrivedAngle of the
    // point's forward.
    FaceBody(turned * Vector3::forward());
    if (Vector3::Angle(transform().forward(), targetPos->forward()) <= kArrivedAngle) OnArrived();
}

// A body without a mover (no physics) is walked by its transform.
void Visitor::MoveBody(Vector3 direction) {
    if (mover) {
        mover->MoveTowards(targetPos->position());
        return;
    }
    FaceBody(direction);
    transform().setPosition(transform().position() + direction * (kWalkSpeed * Time::deltaTime()));
}

void Visitor::FaceBody(Vector3 direction) {
    direction.y = 0.0f;
    // A direction shorter than 0.0001 has no usable heading to look along, so the facing stays as
    // it is.
    if (direction.sqrMagnitude() < 1e-8f) return;
    if (mover) {
        mover->SetFacingDirection(direction);
    } else {
        transform().setRotation(Quaternion::LookRotation(direction));
    }
}

void Visitor::StopBody() {
    if (mover) mover->Stop();
}

void Visitor::OnArrived() {
    // Cleared before the dispatch, since several arrival handlers set it again for the next leg.
    startMoving = false;
    GameManager* manager = Manager();
    if (manager == nullptr) return;
    if (targetPos == manager->standPos) {
        OnReachedStandingPosition();
    } else if (targetPos == manager->waitPos) {
        OnReachedWaitingPosition();
    } else if (targetPos == manager->acceptedPos) {
        ReachedCasinoPos1();
    } else if (targetPos == manager->acceptedPos2) {
        ReachedCasinoPos2();
    } else if (targetPos == manager->rejectedPos1) {
        ReachedRejectedPos1();
    } else if (targetPos == manager->rejectedPos2) {
        ReachedRejectedPos2();
    }
}

// [SECTION] the road

void Visitor::OnReachedWaitingPosition() {
    GameManager* manager = Manager();
    visitorState = VisitorState::Waiting;
    // Registered even when the counter is free; GotoStandPos then clears the entry again. The
    // manager was already checked in OnArrived.
    manager->waitingVisitor = this;
    Log::Info("Reached Waiting {}", NameOf(manager->waitingVisitor));
    if (!manager->currentVisitor) {
        GotoStandPos();
        return;
    }
    // Frozen only if it has to wait here; FreezeAt checks after the delay that it has not been
    // called forward.
    Tween::DelayedCall(kFreezeDelay, *this,
                       [this, point = manager->waitPos] { FreezeAt(point.get()); });
}

void Visitor::GotoStandPos() {
    GameManager* manager = Manager();
    if (manager == nullptr) return;
    manager->currentVisitor = this;
    // Must be empty before the next visitor is enabled: OnEnable starts walking only while nobody
    // is waiting.
    manager->waitingVisitor = nullptr;
    SetTarget(manager->standPos.get());
    // Not Checking yet; arrival at the counter decides between the inspection and the VIP offer.
    visitorState = VisitorState::Waiting;
    startMoving = true;
    // The coroutine needs an active object to run on.
    if (gameObject().activeInHierarchy()) StartCoroutine(SpawnNextThenSetOff());
}

Coroutine Visitor::SpawnNextThenSetOff() {
    Task<Ref<Visitor>> spawn = Manager()->SpawnVisitorAsync();
    co_await spawn;
    if (Ref<Visitor> next = spawn.Result()) {
        // At level 2, (2 + 1) % 3 is 0, so the visitor spawned now is a VIP; at levels 3 and 4 it
        // is not. The flag is set before a still inactive visitor is enabled.
        next->isVip = (GameManager::levelNum() + 1) % 3 == 0;
        if (!next->gameObject().activeSelf()) next->gameObject().SetActive(true);
    }
    // A body frozen at the waiting place is released only here, after the spawn has finished,
    // although startMoving was set earlier.
    SetWalkingConstraint();
    Tween::DelayedCall(kEntryLineDelay, *this,
                       [this] { PlayRandomDialogue(voiceType.entryDialogs); });
}

void Visitor::OnReachedStandingPosition() {
    GameManager* manager = Manager();
    if (isVip) {
        manager->ShowVipPanel();
        visitorState = VisitorState::VipOffer;
        // The offer is made once: on a later arrival at the counter the visitor goes straight to
        // Checking.
        isVip = false;
    } else {
        visitorState = VisitorState::Checking;
    }
    Log::Info("Reached {}", NameOf(manager->waitingVisitor));
    Tween::DelayedCall(kFreezeDelay, *this,
                       [this, point = manager->standPos] { FreezeAt(point.get()); });
    manager->ShowLevelNum();
}

void Visitor::GoToCasino() {
    GameManager* manager = Manager();
    if (manager == nullptr) return;
    Decide(manager->acceptedPos.get(), VisitorState::Approved, "GoingCasinoPos1", "Happy",
           voiceType.approvalDialogs);
}

void Visitor::GoToRejectedPos1() {
    GameManager* manager = Manager();
    if (manager == nullptr) return;
    Decide(manager->rejectedPos1.get(), VisitorState::Declined, "GoingRejectedPos1", "Angry",
           voiceType.rejectionDialogs);
}

// Shared by approval and rejection, which differ in route, state, face and lines. The visitor
// speaks at once, but walks and completes the level only after their delays.
void Visitor::Decide(Transform* firstPoint, VisitorState state, const char* logLine,
                     const char* expression, const ClipList& clips) {
    CoolDown();
    if (expressionManager) {
        expressionManager->PlayExpression("Neutral");
        expressionManager->PlayExpression(expression);
    }
    LevelAnalytics::LevelCompleted(GameManager::levelNum());
    Log::Info(logLine);
    // Releases the freeze from the counter; otherwise the body could not walk off.
    SetWalkingConstraint();
    // Changing the target also voids a freeze still due for the counter, as FreezeAt compares the
    // points.
    SetTarget(firstPoint);
    // From here on RejectedThroughJetPack returns early, so the level is not completed twice.
    visitorState = state;
    PlayRandomDialogue(clips);
    Tween::DelayedCall(kSetOffDelay, *this, [this] { startMoving = true; });
    // The visitor owns the call: if its scene goes first (a refused revive starts the level over),
    // the level it decided is not completed in the next one.
    Tween::DelayedCall(kNextLevelDelay, *this, [] { CompleteLevel(); });
}

void Visitor::ReachedCasinoPos1() {
    Log::Info("ReachedCasinoPos1");
    Log::Info("GoingCasinoPos2");
    // First of two legs: the next arrival matches acceptedPos2 and ends the visit.
    SetWalkingConstraint();
    SetTarget(Manager()->acceptedPos2.get());
    startMoving = true;
    if (GameManager::isTutorial()) Manager()->NextTutorial();
}

void Visitor::ReachedCasinoPos2() {
    Log::Info("ReachedCasinoPos2");
    ReturnToPool();
}

void Visitor::ReachedRejectedPos1() {
    Log::Info("ReachedRejectedPos1");
    Log::Info("GoingRejectedPos2");
    SetWalkingConstraint();
    SetTarget(Manager()->rejectedPos2.get());
    startMoving = true;
}

void Visitor::ReachedRejectedPos2() {
    Log::Info("ReachedRejectedPos2");
    ReturnToPool();
}

void Visitor::ReturnToPool() {
    if (VisitorPool::instance) {
        VisitorPool::instance->ReturnVisitor(this);
    } else {
        // With no pool the visitor resets itself, which also deactivates it.
        ResetVisitor();
    }
    ReleaseUnusedAssetsSoon();
}

void Visitor::RejectedThroughJetPack() {
    // Decided already, the visitor completed its level on its way out: a second completion
    // would skip a level.
    if (visitorState == VisitorState::Approved || visitorState == VisitorState::Declined) return;
    Log::Info("Rejected through jet pack");
    ReleaseUnusedAssetsSoon();
    CoolDown();
    LevelAnalytics::LevelCompleted(GameManager::levelNum());
    visitorState = VisitorState::Declined;
    // Completed at once, not after a delay: there is no walk out, and the reset below would kill a
    // call owned by this visitor.
    CompleteLevel();
    if (VisitorPool::instance) {
        VisitorPool::instance->ReturnVisitor(this);
    } else {
        ResetVisitor();
    }
}

// What the player left in the mouth or on the back goes back to its resting place instead of
// leaving with the body.
void Visitor::ReleaseHeldItems() {
    for (Transform* holder : {mouthContainer.get(), jetPackContainer.get()}) {
        if (holder == nullptr) continue;
        // The search includes inactive items, so a hidden one is not left behind on the pooled
        // body.
        for (Grabbable* item : holder->gameObject().GetComponentsInChildren<Grabbable>(true)) {
            // Not every grabbable is usable; those that are get switched off before they leave the
            // holder.
            if (auto* usable = dynamic_cast<IUsable*>(item)) usable->DeActivate();
            item->transform().SetParent(nullptr, true);
            item->ReturnToInitialPosition();
        }
    }
}

void Visitor::ResetVisitor() {
    // A visitor hit while walking away shows the red overlay without a decision to hide it.
    if (IsFurious()) ShowRedFade(false);
    // Cleared only after the check above, which reads this count through IsFurious.
    angryCount = 0;
    stamped = false;
    isVip = false;
    startMoving = false;
    visitorState = VisitorState::Spawning;
    burnTime = -1.0f;
    if (burnParticle) burnParticle->Stop(true, true);
    CanPlayHitAudio = true;

    if (rb) {
        rb->setVelocity(Vector3::zero());
        rb->setAngularVelocity(Vector3::zero());
    }
    SetWalkingConstraint();
    StopBody();
    if (ragdoll) ragdoll->Recover();
    if (animator) {
        animator->Rebind();
        // A zero-length update applies the rebound default pose now, before the object is
        // deactivated.
        animator->Update(0.0f);
        animator->SetLayerWeight(engine::BodyParameter::PunchingLayer, 0.0f);
    }

    Tween::KillByTarget(*this);
    // Killing the mouth tween can leave its completion unrun, and a flag left set would make
    // MouthOpen and MouthClose refuse from then on. The weight is put back by hand for the same
    // reason.
    OpeningMouth = false;
    if (faceRenderer) faceRenderer->SetBlendShapeWeight(mouthOpenBlendShapeIndex, 0.0f);
    if (expressionManager) expressionManager->ResetLipBlendshapes();
    for (const Ref<Transform>& eye : eyes) {
        if (eye) eye->setLocalRotation(Quaternion::identity());
    }
    if (vipParticle) vipParticle->SetActive(false);
    if (mouthWearIndicator) mouthWearIndicator->SetActive(false);
    ReleaseHeldItems();

    // Emptying the lines also silences a dialogue call that is still due.
    voiceType.Clear();
    StopCoroutine(punchCor);
    punchCor = {};

    GameManager* manager = Manager();
    if (manager != nullptr && manager->spawnPos) {
        Vector3 position = manager->spawnPos->position();
        Quaternion rotation = manager->spawnPos->rotation();
        transform().SetPositionAndRotation(position, rotation);
        if (rb) {
            // The rigidbody gets the same pose as the transform, so physics does not carry on from
            // the old place.
            rb->setPosition(position);
            rb->setRotation(rotation);
        }
    }
    DecalPainter::ClearAll(gameObject());
    // Forgetting the last preset as well lets the same preset dress this body afresh: clothes
    // pulled off or put on during the visit do not stay.
    if (outfitSystem) outfitSystem->ForgetPreset();
    // Last, so all the clean-up runs on an active object; the next activation finds the state
    // Spawning and enters the queue again.
    gameObject().SetActive(false);
}

// [SECTION] voice and face

void Visitor::ChooseVoice() {
    // Exactly 50 picks the female set; without an outfit system the size is 0 and the male set is
    // used. If the chosen set or group is empty, the current voice stays.
    const std::vector<GenderAudio>& set =
        ChestSize() < 50.0f ? audioClipData.maleAudio : audioClipData.feMaleAudio;
    if (set.empty()) return;
    const GenderAudio& gender = set[Random::Range(0, static_cast<int>(set.size()))];
    if (gender.VoiceTypes.empty()) return;
    voiceType = gender.VoiceTypes[Random::Range(0, static_cast<int>(gender.VoiceTypes.size()))];
}

float Visitor::ChestSize() const {
    return outfitSystem ? outfitSystem->DressedChestSize() : 0.0f;
}

void Visitor::PlayRandomDialogue(const ClipList& clips) {
    // A visitor reset while a line was still due has no lines left: it says nothing.
    if (clips.empty()) return;
    const Ref<AudioClip>& clip = clips[Random::Range(0, static_cast<int>(clips.size()))];
    if (!clip) return;
    SoundManager::PlayVo(clip.get());
    // The mouth moves for as long as the clip lasts, changing shape at kLipInterval.
    if (expressionManager)
        expressionManager->PlayRandomPhonemeSequence(clip->length(), kLipInterval);
}

void Visitor::MouthOpen() {
    // OpeningMouth is set while the mouth moves in either direction, so a request during a tween
    // is dropped, not queued.
    if (OpeningMouth || !faceRenderer) return;
    if (Mathf::Approximately(faceRenderer->GetBlendShapeWeight(mouthOpenBlendShapeIndex),
                             kMouthOpenWeight)) {
        return;
    }
    TweenMouth(0.0f, kMouthOpenWeight);
}

void Visitor::MouthClose() {
    if (OpeningMouth || !faceRenderer) return;
    // Already closed: a new tween would start at kMouthOpenWeight and make the mouth jump open
    // first.
    if (Mathf::Approximately(faceRenderer->GetBlendShapeWeight(mouthOpenBlendShapeIndex), 0.0f))
        return;
    TweenMouth(kMouthOpenWeight, 0.0f);
}

void Visitor::TweenMouth(float from, float to) {
    OpeningMouth = true;
    // The tween targets this visitor: it ends quietly once the visitor is gone.
    Tween::Float(
        from, to, kMouthTweenSeconds,
        [this](float weight) {
            // Checked on each step because the renderer may go away while the tween runs.
            if (faceRenderer) faceRenderer->SetBlendShapeWeight(mouthOpenBlendShapeIndex, weight);
        },
        Ref<Visitor>(this))
        .OnComplete([this] { OpeningMouth = false; });
}
