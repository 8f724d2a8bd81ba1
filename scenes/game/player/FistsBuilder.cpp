/*
 * Fits out the two hands of the player for punching and hands the results to PlayerInteraction.
 * Each fist object already hangs under its hand bone and is given a collider, a body and a
 * PunchCollider, while the glows are new objects. Both fists share one burst and one hit sound.
 * The player's hands and their bones must be set before the call, since they are dereferenced
 * unchecked.
 */
#include "scenes/game/player/FistsBuilder.h"

#include "engine/core/ChildAt.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "game/Layers.h"
#include "game/player/PlayerInteraction.h"
#include "game/player/PunchCollider.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using scenekit::Effect;

namespace {

constexpr float kFistRadius = 0.07f;

// The named child must already exist under the bone, as the result of Find is used without a null
// check.
PunchCollider* BuildFist(Transform& bone, const char* name, ParticleSystem& slam,
                         const Ref<AudioClip>& sound) {
    GameObject& fist = bone.Find(name)->gameObject();
    fist.setLayer(Layers::IgnoreRaycast);  // the aim ray passes the player's own fists
    auto* volume = fist.AddComponent<SphereCollider>();
    volume->setRadius(kFistRadius);
    // Off at the start, so a hand at rest or moving about makes no contacts.
    volume->setEnabled(false);
    auto* body = fist.AddComponent<Rigidbody>();
    // Kinematic, so the fist follows its bone and is not pushed about by gravity or impacts.
    body->setIsKinematic(true);
    auto* punch = fist.AddComponent<PunchCollider>();
    punch->bodySlamParticle = &slam;
    punch->punchSound = sound;
    punch->superPunchSound = scenekit::LoadClip("sounds/game/super_punch");
    return punch;
}

GameObject* BuildGlow(Transform& bone) {
    GameObject* glow = GameObject::Create("Power Glow", &bone);
    glow->transform().setLocalPosition({0, 0, 0.08f});
    Effect(*glow, ParticleEffects::Electric, true);
    // Hidden only after the effect is set up; the glow appears when its object is activated.
    glow->SetActive(false);
    return glow;
}

}  // namespace

void BuildFists(PlayerInteraction& player) {
    // Created without a parent, so the burst does not follow either hand.
    GameObject* slamObject = GameObject::Create("Body Slam");
    ParticleSystem* slam = Effect(*slamObject, ParticleEffects::Explosion, false);
    Ref<AudioClip> sound = scenekit::LoadClip("sounds/game/punch_hit");
    PlayerHands& hands = *player.hands;
    player.RPunchCollider = BuildFist(*hands.right.bone, "RPunchCollider", *slam, sound);
    player.LPunchCollider = BuildFist(*hands.left.bone, "LPunchCollider", *slam, sound);
    player.RPowerParticle = BuildGlow(*hands.right.bone);
    player.LPowerParticle = BuildGlow(*hands.left.bone);
    player.punchLayerMask = Layers::Mask(Layers::Default) | Layers::Mask(Layers::VisitorBones) |
                            Layers::Mask(Layers::Props);
    player.punchForce = 10.0f;
}
