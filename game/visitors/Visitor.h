#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/outfits/OutfitSystem.h"
#include "game/visitors/AudioClipData.h"
#include "game/visitors/BlendshapeAnimator.h"
#include "game/visitors/VisitorState.h"
#include "game/visitors/VoiceType.h"

namespace engine {
class Animator;
class Collider;
class Ragdoll;
class Rigidbody;
class RigidbodyMover;
}  // namespace engine

// One character of the queue: walks the road spawn → waiting place → stand position → into the
// venue or away, tells GameManager when the queue moves, speaks and makes faces, and goes back
// to the pool at its last point.
class Visitor : public engine::Behaviour {
public:
    engine::Ref<BlendshapeAnimator> expressionManager;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::RigidbodyMover> mover;
    engine::Ref<engine::Ragdoll> ragdoll;
    bool startMoving = false;
    engine::Ref<engine::Transform> targetPos;
    engine::Quaternion targetRot;
    engine::Ref<engine::Rigidbody> rb;
    VisitorState visitorState = VisitorState::Spawning;
    bool isVip = false;
    float RotSpeed = 10.0f;
    engine::Ref<engine::SkinnedMeshRenderer> SkeletonMeshRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> RefMeshRenderer;
    float bodyTemp = 35.0f;
    engine::Vector2 bodyTempRange{36.5f, 45.0f};
    float drunkVal = 0.0f;
    engine::Ref<engine::Transform> mouthContainer;
    engine::Ref<engine::Transform> jetPackContainer;
    engine::Ref<engine::SkinnedMeshRenderer> faceRenderer;
    int mouthOpenBlendShapeIndex = 10;
    engine::Ref<engine::GameObject> vipParticle;
    int angryCount = 0;
    engine::Ref<OutfitSystem> outfitSystem;
    AudioClipData audioClipData;
    engine::Ref<engine::AudioClip> maleHurtSfx;
    engine::Ref<engine::AudioClip> femaleHurtSfx;
    VoiceType voiceType;
    bool stamped = false;
    std::vector<engine::Ref<engine::Transform>> eyes;
    engine::Ref<engine::ParticleSystem> electorcuteParticle;
    // Flames on the body while it burns.
    engine::Ref<engine::ParticleSystem> burnParticle;
    engine::CoroutineHandle punchCor;
    int angryCountThreshold = 7;
    bool CanPlayHitAudio = true;
    float punchRange = 0.5f;
    bool OpeningMouth = false;
    engine::Ref<engine::GameObject> mouthWearIndicator;
    float burnTime = -1.0f;

    // [SECTION] lifecycle: activation by the pool, then walking every frame
    void OnEnable() override;
    void Update() override;

    // [SECTION] the road
    void GotoStandPos();
    void GoToCasino();
    void GoToRejectedPos1();
    void RejectedThroughJetPack();
    void ResetVisitor();

    // [SECTION] voice and face
    void PlayRandomDialogue(const ClipList& clips);
    void MouthOpen();
    void MouthClose();

    // [SECTION] reactions to hits, fire and the knock-down (VisitorReactions.cpp)
    // The visitor a touched ragdoll bone belongs to; null for anything else.
    static Visitor* OfBone(const engine::Collider* collider);
    // Standing at the counter, being inspected, not stamped yet: what most props act on.
    bool AwaitsDecision() const;
    // Not lying as a ragdoll or getting up: a visitor walks only on its feet.
    bool OnItsFeet() const;
    void AngryCountIncrease();
    bool IsFurious() const { return angryCount >= angryCountThreshold; }
    // The hurt sound the body's chest size calls for: female above 50.
    engine::AudioClip* HurtSfx() const;
    void Burn();
    // Water hit something: a complaint about getting wet, and an angry face.
    void GetWet();
    void ReturnToStandPosition();
    // Rotations about x and z frozen: the body walks and turns but does not tip over.
    void SetWalkingConstraint();
    void CoolDown();
    void OnFall();

    // The chest size of the look the body wears or is being dressed in; 50 and above sound
    // female.
    float ChestSize() const;
    // Picks one voice of the set the chest size calls for; the spawn calls it again once the
    // visitor has its preset.
    void ChooseVoice();

private:
    void SetTarget(engine::Transform* point);
    void FreezeAt(engine::Transform* point);
    void WalkTowardsTarget();
    void MoveBody(engine::Vector3 direction);
    void FaceBody(engine::Vector3 direction);
    void StopBody();
    void OnArrived();
    void OnReachedWaitingPosition();
    void OnReachedStandingPosition();
    void ReachedCasinoPos1();
    void ReachedCasinoPos2();
    void ReachedRejectedPos1();
    void ReachedRejectedPos2();
    void ReturnToPool();
    void ReleaseHeldItems();
    void Decide(engine::Transform* firstPoint, VisitorState state, const char* logLine,
                const char* expression, const ClipList& clips);
    void LookAtPlayer();
    void ShowBurning();
    void TweenMouth(float from, float to);
    engine::Coroutine SpawnNextThenSetOff();
    void BecomeFurious();
    engine::Coroutine PunchBack();
    void ThrowPunch();
    void ShowRedFade(bool shown) const;
};
