/*
 * Arms a visitor with a hidden knife, pistol and bottle in each hand. PrepareForXRay finds the
 * hands by bone name, makes one set of materials and has ArmsFor build three weapons per hand,
 * which it lists in a VisitorWeaponManager on the visitor. Each weapon starts as the inactive,
 * kinematic root from Weapon and then gets its shapes from its own builder, laid out downward from
 * the hand along negative y.
 */
#include <string>

#include "engine/anim/HumanBone.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "game/Layers.h"
#include "game/visitors/Visitor.h"
#include "game/visitors/VisitorWeapon.h"
#include "game/visitors/VisitorWeaponManager.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/tools/InspectionTools.h"

using namespace engine;
using namespace scenekit;

namespace {

// Chunky, to read on the X-ray from behind the counter.
constexpr float kWeaponScale = 1.5f;

// One set serves all six weapons of a PrepareForXRay call, so the left and right hands match.
struct WeaponLooks {
    Material* steel;
    Material* dark;
    Material* wood;
    Material* glass;
};

// Hot colours that glow: on the X-ray's deep blue, among pale bones, a weapon is what the eye
// finds first; lit as well, so that a weapon taken into plain sight still shows its shape.
WeaponLooks Looks() {
    // The values fill WeaponLooks by position: a change to the order of its fields has to be made
    // here too.
    return {Metal("Weapon Steel", Color::FromRGBA8(255, 150, 60), Color::FromRGBA8(230, 90, 20)),
            Metal("Weapon Dark", Color::FromRGBA8(255, 50, 50), Color::FromRGBA8(200, 20, 20)),
            Metal("Weapon Grip", Color::FromRGBA8(255, 210, 60), Color::FromRGBA8(190, 130, 0)),
            Metal("Weapon Glass", Color::FromRGBA8(90, 255, 130), Color::FromRGBA8(20, 200, 70))};
}

// A weapon in a hand, hanging down the arm with its broad side to the front, where the X-ray
// sees it; hidden until the body is armed.
VisitorWeapon* Weapon(const char* name, Transform& hand, Vector3 boxSize) {
    GameObject* root = GameObject::Create(name, &hand);
    root->setLayer(Layers::Props);
    root->transform().setLocalPosition({0, -0.06f, 0.03f});
    // The scale applies to the box and the shapes alike, so the builders' sizes are before
    // scaling: the knife's box, 0.3 tall, ends up 0.45 in the hand's space.
    root->transform().setLocalScale(Vector3::one() * kWeaponScale);
    auto* box = root->AddComponent<BoxCollider>();
    // Hangs the box below the hand but leaves a tenth of its height above it. For the knife, 0.3
    // tall, the centre is at -0.12 and the box runs from 0.03 down to -0.27, past the blade's tip.
    box->setCenter({0, -boxSize.y * 0.4f, 0});
    box->setSize(boxSize);
    auto* body = root->AddComponent<Rigidbody>();
    body->setMass(0.5f);
    // Kinematic, so that the weapon stays with the hand instead of falling out of it.
    body->setIsKinematic(true);
    auto* weapon = root->AddComponent<VisitorWeapon>();
    // Set directly, not through toolkit::SetUpGrabbable, so the settings for going back to a
    // starting place keep the class's own defaults.
    weapon->outline = root->AddComponent<Outline>();
    weapon->grabPositionOffset = {0, 0, 0.05f};
    weapon->grabRotationOffset = {90, 0, 0};
    root->SetActive(false);
    return weapon;
}

// Held by the handle, blade down. The blade runs from -0.065 to -0.235, and the tip is a small
// square turned 45 degrees across its lower end, so that a corner points down. Blade and tip are
// thin along z, which puts their broad side to the front.
VisitorWeapon* Knife(Transform& hand, const WeaponLooks& looks) {
    VisitorWeapon* knife = Weapon("Knife", hand, {0.08f, 0.3f, 0.08f});
    Add(knife->transform(), {
                                {.name = "Handle",
                                 .shape = PrimitiveType::Capsule,
                                 .size = {0.035f, 0.05f, 0.035f},
                                 .material = looks.wood},
                                {.name = "Guard",
                                 .position = {0, -0.055f, 0},
                                 .size = {0.08f, 0.015f, 0.025f},
                                 .material = looks.dark},
                                {.name = "Blade",
                                 .position = {0, -0.15f, 0},
                                 .size = {0.05f, 0.17f, 0.008f},
                                 .material = looks.steel},
                                {.name = "Tip",
                                 .position = {0.012f, -0.24f, 0},
                                 .size = {0.035f, 0.035f, 0.008f},
                                 .euler = {0, 0, 45},
                                 .material = looks.steel},
                            });
    return knife;
}

// Barrel down, grip across the palm: from the front an L that reads as a pistol.
VisitorWeapon* Pistol(Transform& hand, const WeaponLooks& looks) {
    VisitorWeapon* pistol = Weapon("Gun", hand, {0.14f, 0.25f, 0.08f});
    // The slide reaches from 0.005 to -0.185 and the muzzle is centred at -0.19, so it shows at
    // the lower end. The trigger guard's cylinder is turned 90 degrees about x to show its round
    // face to the front.
    Add(pistol->transform(), {
                                 {.name = "Grip",
                                  .position = {0.035f, 0, 0},
                                  .size = {0.1f, 0.045f, 0.035f},
                                  .euler = {0, 0, -12},
                                  .material = looks.wood},
                                 {.name = "Slide",
                                  .position = {-0.01f, -0.09f, 0},
                                  .size = {0.05f, 0.19f, 0.04f},
                                  .material = looks.dark},
                                 {.name = "Trigger Guard",
                                  .shape = PrimitiveType::Cylinder,
                                  .position = {0.03f, -0.045f, 0},
                                  .size = {0.045f, 0.006f, 0.045f},
                                  .euler = {90, 0, 0},
                                  .material = looks.dark},
                                 {.name = "Muzzle",
                                  .shape = PrimitiveType::Cylinder,
                                  .position = {-0.01f, -0.19f, 0},
                                  .size = {0.028f, 0.012f, 0.028f},
                                  .material = looks.steel},
                             });
    return pistol;
}

// Held by the neck, body down; the shoulder's sphere bridges the step from the neck, 0.035 wide,
// to the body, 0.08 wide.
VisitorWeapon* Bottle(Transform& hand, const WeaponLooks& looks) {
    VisitorWeapon* bottle = Weapon("Bottle", hand, {0.1f, 0.32f, 0.1f});
    Add(bottle->transform(), {
                                 {.name = "Neck",
                                  .shape = PrimitiveType::Cylinder,
                                  .size = {0.035f, 0.05f, 0.035f},
                                  .material = looks.glass},
                                 {.name = "Shoulder",
                                  .shape = PrimitiveType::Sphere,
                                  .position = {0, -0.07f, 0},
                                  .size = {0.08f, 0.06f, 0.08f},
                                  .material = looks.glass},
                                 {.name = "Bottle Body",
                                  .shape = PrimitiveType::Cylinder,
                                  .position = {0, -0.16f, 0},
                                  .size = {0.08f, 0.09f, 0.08f},
                                  .material = looks.glass},
                             });
    return bottle;
}

// Both hands get the same order, so one index means the same kind of weapon in LeftWeapons and
// RightWeapons.
std::vector<Ref<Grabbable>> ArmsFor(Transform& hand, const WeaponLooks& looks) {
    return {Knife(hand, looks), Pistol(hand, looks), Bottle(hand, looks)};
}

}  // namespace

// Meant to be called once for a visitor: each call adds another manager and six more weapons.
void PrepareForXRay(Visitor& visitor) {
    Transform& root = visitor.transform();
    Transform* left = root.FindDeep(HumanBoneName(HumanBone::LeftHand));
    Transform* right = root.FindDeep(HumanBoneName(HumanBone::RightHand));
    // Tested before anything is made, so a body lacking either hand is left as it was, without a
    // manager or a single weapon.
    if (left == nullptr || right == nullptr) return;
    WeaponLooks looks = Looks();
    auto* arms = visitor.gameObject().AddComponent<VisitorWeaponManager>();
    arms->LeftWeapons = ArmsFor(*left, looks);
    arms->RightWeapons = ArmsFor(*right, looks);
}
