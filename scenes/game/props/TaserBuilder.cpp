/*
 * Builds the stun gun prop: its looks from primitives, an electric spark effect between the prongs
 * and the settings of its Taser component. Control runs from PropBody, which returns an inactive
 * object at the spot, through AddProp and the spark builder to the final activation. Because the
 * sparks are a child of the body, they follow it in the hand and stay inactive with it until that
 * last step.
 */
#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/props/CounterProps.h"
#include "scenes/game/props/PropBody.h"

using namespace engine;
using namespace scenekit;

namespace {

// Midway between the prongs, which stand at x -0.016 and 0.016, and 0.007 ahead of their centres
// at z 0.093.
constexpr Vector3 kTip{0, 0.125f, 0.1f};

// A black stun gun with a pistol grip, yellow warning stripes along its sides and two steel
// prongs at the front.
void BuildLooks(Transform& root) {
    Material* black = Material::Create("Taser Body", Color::FromRGBA8(34, 34, 40));
    Material* yellow =
        Glowing("Taser Stripe", Color::FromRGBA8(255, 214, 40), Color::FromRGBA8(60, 48, 0));
    Material* steel = Metal("Taser Prong", Color::FromRGBA8(200, 206, 214), Color::black());
    // The stripe is 0.058 wide against the body's 0.055, so it shows by 0.0015 on each side; at
    // equal widths the faces would coincide and flicker. A cylinder's axis is y, so the prongs are
    // turned 90 degrees about x to point forward.
    Add(root, {
                  {.name = "Grip",
                   .position = {0, 0.05f, -0.045f},
                   .size = {0.04f, 0.1f, 0.05f},
                   .euler = {-12, 0, 0},
                   .material = black},
                  {.name = "Body",
                   .position = {0, 0.125f, 0.0f},
                   .size = {0.055f, 0.06f, 0.17f},
                   .material = black},
                  {.name = "Stripe",
                   .position = {0, 0.13f, 0.0f},
                   .size = {0.058f, 0.014f, 0.12f},
                   .material = yellow},
                  {.name = "Trigger",
                   .position = {0, 0.085f, 0.01f},
                   .size = {0.012f, 0.03f, 0.015f},
                   .material = yellow},
                  {.name = "Prong Left",
                   .shape = PrimitiveType::Cylinder,
                   .position = {-0.016f, 0.125f, 0.093f},
                   .size = {0.01f, 0.012f, 0.01f},
                   .euler = {90, 0, 0},
                   .material = steel},
                  {.name = "Prong Right",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0.016f, 0.125f, 0.093f},
                   .size = {0.01f, 0.012f, 0.01f},
                   .euler = {90, 0, 0},
                   .material = steel},
              });
}

ParticleSystem* BuildSparks(Transform& root) {
    auto* sparks = ChildAt("Tip Sparks", root, kTip).gameObject().AddComponent<ParticleSystem>();
    ParticleEffects::Electric(*sparks);
    // Set after the preset, so that these values stand whatever the preset chose.
    sparks->shapeRadius = 0.02f;
    sparks->startSpeed = {0.3f, 1.2f};
    // Keeps the tip quiet when the body is activated; the sparks wait for an explicit play.
    sparks->playOnAwake = false;
    return sparks;
}

}  // namespace

// Lying on the counter pointing across it; held by its grip, prongs forward.
Taser* BuildTaser(Transform& spot) {
    GameObject* body = PropBody({.name = "Taser",
                                 .colliderCenter = {0, 0.09f, 0.0f},
                                 .colliderSize = {0.08f, 0.18f, 0.22f},
                                 .mass = 0.4f,
                                 .restEuler = {0, 70, 0}},
                                spot);
    BuildLooks(body->transform());
    auto* taser = AddProp<Taser>(
        *body, {.offset = {0, -0.06f, 0.04f}, .euler = {0, 0, 0}, .grabEvent = "Taser_Grab"});
    taser->taserParticle = BuildSparks(body->transform());
    taser->shockClip = LoadClip("sounds/game/taser_zap");
    taser->hitOffset = {0, 0, -0.05f};
    body->SetActive(true);
    return taser;
}
