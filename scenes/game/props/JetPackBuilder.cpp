/*
 * Builds the jet pack: a physics body with mirrored tanks, a pair of linked exhaust effects and a
 * JetPack component with its grip, sound, reach and worn pose. The straps are on the positive z
 * side and the tanks stand out towards negative z. One constant places the tanks, nozzles and
 * jets, so they stay in line when the width changes, but the straps and collider have widths of
 * their own.
 */
#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "game/Layers.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/props/CounterProps.h"
#include "scenes/game/props/PropBody.h"

using namespace engine;
using namespace scenekit;

namespace {

// Wide enough that the tanks show at the sides of the visitor who wears it.
constexpr float kTankX = 0.15f;

// Twin red rocket tanks with silver domes on a dark back plate, gold straps, black nozzles.
void BuildLooks(Transform& root) {
    // The straps are 0.4 wide and so reach 0.2 to each side, just past the tanks' outer edge at
    // 0.15 + 0.0425 = 0.1925. A larger kTankX needs longer straps and a wider collider.
    Material* red =
        Metal("Jet Pack Tank", Color::FromRGBA8(210, 36, 48), Color::FromRGBA8(30, 0, 0));
    Material* silver = Metal("Jet Pack Dome", Color::FromRGBA8(200, 206, 220), Color::black());
    Material* black = Material::Create("Jet Pack Nozzle", Color::FromRGBA8(28, 28, 34));
    Add(root, {
                  {.name = "Back Plate",
                   .position = {0, 0.17f, 0.03f},
                   .size = {0.2f, 0.26f, 0.03f},
                   .material = Materials::Night()},
                  {.name = "Strap Top",
                   .position = {0, 0.26f, 0.05f},
                   .size = {0.4f, 0.025f, 0.012f},
                   .material = Materials::Gold()},
                  {.name = "Strap Low",
                   .position = {0, 0.1f, 0.05f},
                   .size = {0.4f, 0.025f, 0.012f},
                   .material = Materials::Gold()},
              });
    // Runs once for each side with the same part names, so a search by name cannot tell left from
    // right.
    for (float side : {-kTankX, kTankX})
        Add(root, {
                      {.name = "Tank",
                       .shape = PrimitiveType::Capsule,
                       .position = {side, 0.17f, -0.02f},
                       .size = {0.085f, 0.13f, 0.085f},
                       .material = red},
                      {.name = "Dome",
                       .shape = PrimitiveType::Sphere,
                       .position = {side, 0.29f, -0.02f},
                       .size = {0.07f, 0.05f, 0.07f},
                       .material = silver},
                      {.name = "Nozzle",
                       .shape = PrimitiveType::Cylinder,
                       .position = {side, 0.035f, -0.02f},
                       .size = {0.05f, 0.025f, 0.05f},
                       .material = black},
                  });
}

// Two jets out of the nozzles, downwards; playing the first plays both.
ParticleSystem* BuildJets(Transform& root) {
    // At y 0.01, the lower end of the nozzles (0.035 - 0.025). The 90 degrees about x turns the
    // emission from z to straight down.
    Transform& left = ChildAt("Jets", root, {-kTankX, 0.01f, -0.02f}, {90, 0, 0});
    // A child of the left jet, so it inherits the downward turn and needs none of its own. That
    // turn is about x and leaves the x axis as it was, so the offset of 0.3 leads from -0.15 to
    // 0.15.
    Transform& right = ChildAt("Jet Right", left, {2 * kTankX, 0, 0});
    ParticleSystem* jets = Effect(left.gameObject(), ParticleEffects::Exhaust);
    Effect(right.gameObject(), ParticleEffects::Exhaust);
    return jets;
}

}  // namespace

// Standing on its nozzles; strapped on, it sits on the visitor's back.
JetPack* BuildJetPack(Transform& spot) {
    GameObject* body = PropBody({.name = "JetPack",
                                 .colliderCenter = {0, 0.155f, 0.0f},
                                 .colliderSize = {0.42f, 0.33f, 0.14f},
                                 .mass = 2.0f,
                                 .restEuler = {0, 200, 0}},
                                spot);
    BuildLooks(body->transform());
    auto* pack = AddProp<JetPack>(
        *body, {.offset = {0, -0.15f, 0.1f}, .euler = {0, 180, 0}, .grabEvent = "JetPack_Grab"});
    // Only the left system is kept; the right one is reached through it as its child.
    pack->jetParticles = BuildJets(body->transform());
    pack->jetSound = LoadClip("sounds/game/jet_thrust");
    pack->layerMask = Layers::Mask(Layers::VisitorBody);
    pack->range = 6.0f;
    // Sets the pack 0.06 towards negative z and, with no turn below, keeps the strap side facing
    // positive z. The tanks therefore stay on the far side.
    pack->mouthLocalPos = {0, 0.0f, -0.06f};
    pack->mouthLocalRot = {0, 0, 0};
    body->SetActive(true);
    return pack;
}
