/*
 * Builds the shooting prop that lies on the counter: primitive parts for the looks, the prop
 * component, the effects of a shot and the numbers that tune it. PropBody hands back an inactive
 * object, AddProp puts the Pistol component on it with the shared grab settings, and the code then
 * fills that component's fields. Activating the body comes last, after the references are set. One
 * muzzle point serves both the visible barrel end and the flash, so the two can't drift apart.
 */
#include "engine/render/DecalPainter.h"
#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/props/CounterProps.h"
#include "scenes/game/props/PropBody.h"

using namespace engine;
using namespace scenekit;

namespace {

// In the body's local space. The slide is centred at z 0.025 and is 0.18 long, so its front is at
// 0.025 + 0.09 = 0.115 and this point lies 0.02 ahead of it, at the slide's own height of 0.128.
constexpr Vector3 kMuzzle{0, 0.128f, 0.135f};

// A dark pistol: a steel slide over a black frame, a walnut grip, a gold trigger.
void BuildLooks(Transform& root) {
    Material* frame = Material::Create("Pistol Frame", Color::FromRGBA8(40, 42, 50));
    Material* slide = Metal("Pistol Slide", Color::FromRGBA8(120, 126, 140), Color::black());
    Material* walnut = Material::Create("Pistol Grip", Color::FromRGBA8(110, 62, 34));
    Add(root, {
                  {.name = "Grip",
                   .position = {0, 0.05f, -0.04f},
                   .size = {0.034f, 0.1f, 0.045f},
                   .euler = {-15, 0, 0},
                   .material = walnut},
                  {.name = "Frame",
                   .position = {0, 0.1f, 0.02f},
                   .size = {0.032f, 0.03f, 0.15f},
                   .material = frame},
                  {.name = "Slide",
                   .position = {0, 0.128f, 0.025f},
                   .size = {0.036f, 0.035f, 0.18f},
                   .material = slide},
                  {.name = "Muzzle",
                   .shape = PrimitiveType::Cylinder,
                   .position = kMuzzle,
                   .size = {0.02f, 0.006f, 0.02f},
                   .euler = {90, 0, 0},
                   .material = frame},
                  {.name = "Trigger Guard",
                   .position = {0, 0.075f, 0.02f},
                   .size = {0.012f, 0.012f, 0.05f},
                   .material = frame},
                  {.name = "Trigger",
                   .position = {0, 0.082f, 0.015f},
                   .size = {0.008f, 0.022f, 0.008f},
                   .material = Materials::Gold()},
              });
}

DecalPainter* BuildBulletHoles(GameObject& pistol) {
    auto* holes = pistol.AddComponent<DecalPainter>();
    holes->color = Color::FromRGBA8(24, 20, 22);
    holes->size = 0.05f;
    return holes;
}

}  // namespace

// Lying on its side on the counter; in the hand the barrel points along the view.
Pistol* BuildPistol(Transform& spot) {
    // The box spans y 0 to 0.16 and z -0.08 to 0.14, which takes in the muzzle point at z 0.135; a
    // longer barrel needs a longer box.
    GameObject* body = PropBody({.name = "Pistol",
                                 .colliderCenter = {0, 0.08f, 0.03f},
                                 .colliderSize = {0.06f, 0.16f, 0.22f},
                                 .mass = 0.7f,
                                 .restEuler = {0, 105, 0}},
                                spot);
    BuildLooks(body->transform());
    auto* pistol = AddProp<Pistol>(
        *body, {.offset = {0, -0.05f, 0.05f}, .euler = {0, 0, 0}, .grabEvent = "Pistol_Grab"});
    pistol->muzzleFlash = Effect(ChildAt("Muzzle Flash", body->transform(), kMuzzle).gameObject(),
                                 ParticleEffects::MuzzleFlash);
    // Created without a parent, unlike the flash, so it does not move along with the pistol.
    pistol->bulletEffect = Effect(*GameObject::Create("Bullet Impact"), ParticleEffects::Sparks);
    pistol->bulletHoles = BuildBulletHoles(*body);
    pistol->shootSfx = LoadClip("sounds/game/pistol_shot");
    pistol->bulletForce = 4.0f;
    pistol->range = 20.0f;
    pistol->ragdollImpactForce = 14.0f;
    pistol->ragdollImpactDuration = 0.05f;
    body->SetActive(true);
    return pistol;
}
