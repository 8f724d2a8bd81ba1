/*
 * Builds the flame thrower: a physics body with its shapes, a flame effect at the nozzle and a
 * looping sound, joined by the FlameThrower component. The barrel points along positive z, and the
 * flame is a child of the body, so it follows the prop's aim. The body is activated only after the
 * effect, sound, layer mask and range have been set.
 */
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "game/Layers.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/props/CounterProps.h"
#include "scenes/game/props/PropBody.h"

using namespace engine;
using namespace scenekit;

namespace {

// Just ahead of the nozzle shape, whose mouth is at z 0.27 + 0.025 = 0.295, so the flame starts
// outside the metal. Move the nozzle and this must follow.
constexpr Vector3 kNozzle{0, 0.12f, 0.3f};
// Tilts the jet 2 degrees up and 4 degrees sideways from the barrel. Over a distance of 5 that
// comes to about 0.17 up and 0.35 to the side.
constexpr Vector3 kNozzleEuler{-2, -4, 0};

// A bright orange fuel tank under a steel barrel with a black flared nozzle and a blue pilot
// flame at its mouth.
void BuildLooks(Transform& root) {
    // The parts along z overlap so that no gap shows: the tank ends at 0.05, the barrel runs from
    // 0.02 to 0.26 and the nozzle from 0.245 to 0.295. The pilot flame sits at the lower rim of
    // the nozzle, not in the path of the jet.
    Material* orange = Material::Create("Flame Thrower Tank", Color::FromRGBA8(250, 120, 20));
    Material* steel =
        Metal("Flame Thrower Barrel", Color::FromRGBA8(140, 146, 160), Color::black());
    Material* black = Material::Create("Flame Thrower Black", Color::FromRGBA8(30, 30, 36));
    Material* pilot =
        Glowing("Pilot Flame", Color::FromRGBA8(90, 170, 255), Color::FromRGBA8(60, 140, 255));
    Add(root, {
                  {.name = "Tank",
                   .shape = PrimitiveType::Capsule,
                   .position = {0, 0.09f, -0.05f},
                   .size = {0.1f, 0.1f, 0.1f},
                   .euler = {90, 0, 0},
                   .material = orange},
                  {.name = "Tank Band",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.09f, -0.05f},
                   .size = {0.105f, 0.012f, 0.105f},
                   .euler = {90, 0, 0},
                   .material = black},
                  {.name = "Barrel",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.12f, 0.14f},
                   .size = {0.035f, 0.12f, 0.035f},
                   .euler = {90, 0, 0},
                   .material = steel},
                  {.name = "Nozzle",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.12f, 0.27f},
                   .size = {0.055f, 0.025f, 0.055f},
                   .euler = {90, 0, 0},
                   .material = black},
                  {.name = "Grip",
                   .position = {0, 0.035f, 0.06f},
                   .size = {0.035f, 0.08f, 0.045f},
                   .euler = {-10, 0, 0},
                   .material = black},
                  {.name = "Pilot",
                   .shape = PrimitiveType::Sphere,
                   .position = {0, 0.095f, 0.29f},
                   .size = {0.02f, 0.02f, 0.02f},
                   .material = pilot},
              });
}

// The source is added first because the LoopingSound keeps a pointer to it. Both are on the prop's
// own object, so the sound comes from wherever the prop is.
LoopingSound* BuildLoop(GameObject& flamer) {
    auto* source = flamer.AddComponent<AudioSource>();
    source->clip = LoadClip("sounds/game/flame_loop");
    auto* loop = flamer.AddComponent<LoopingSound>();
    loop->source = source;
    return loop;
}

}  // namespace

FlameThrower* BuildFlameThrower(Transform& spot) {
    GameObject* body = PropBody({.name = "FlameThrower",
                                 .colliderCenter = {0, 0.08f, 0.09f},
                                 .colliderSize = {0.12f, 0.17f, 0.46f},
                                 .mass = 1.2f,
                                 .restEuler = {0, 65, 0}},
                                spot);
    BuildLooks(body->transform());
    // With no turn, the offset brings the centre of the grip, (0, 0.035, 0.06), to about (0,
    // -0.005, 0.02), close to the hand.
    auto* flamer = AddProp<FlameThrower>(
        *body,
        {.offset = {0, -0.04f, -0.04f}, .euler = {0, 0, 0}, .grabEvent = "FlameThrower_Grab"});
    Transform& nozzle = ChildAt("Flame", body->transform(), kNozzle, kNozzleEuler);
    flamer->fireParticle = Effect(nozzle.gameObject(), ParticleEffects::FlameJet);
    flamer->fireLoop = BuildLoop(*body);
    // Just the visitor's body layer is in the mask, so colliders on other layers are left out of
    // any query made with it.
    flamer->layerMask = Layers::Mask(Layers::VisitorBody);
    flamer->range = 5.0f;
    body->SetActive(true);
    return flamer;
}
