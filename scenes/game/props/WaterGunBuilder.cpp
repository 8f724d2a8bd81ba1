/*
 * Builds the water-shooting prop: the blaster's looks, a stream made of a line, a splash and a
 * blob, and a looping sound. The WaterGun component ends up holding the WaterStream and
 * LoopingSound components, which sit on the same object, and the stream in turn holds the pieces
 * it shows. The water's origin is a child of the gun and moves with it, while the line, splash and
 * blob are objects of their own. The gun is activated only after both helpers have run.
 */
#include "engine/audio/AudioSource.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/props/CounterProps.h"
#include "scenes/game/props/PropBody.h"

using namespace engine;
using namespace scenekit;

namespace {

// On the barrel's axis at height 0.13, and 0.02 beyond the centre of the nozzle part at z 0.17.
constexpr Vector3 kNozzle{0, 0.13f, 0.19f};
// Turned in a little, so that the arc from the right hand meets the middle of the view a
// counter's width ahead.
constexpr Vector3 kNozzleEuler{-3, -4, 0};

// A toy blaster in bright blue with an orange tank on top and a yellow nozzle.
void BuildLooks(Transform& root) {
    Material* blue = Material::Create("Water Gun Blue", Color::FromRGBA8(40, 120, 230));
    Material* orange =
        Glowing("Water Gun Tank", Color::FromRGBA8(255, 140, 30), Color::FromRGBA8(60, 24, 0));
    Material* yellow = Material::Create("Water Gun Nozzle", Color::FromRGBA8(255, 220, 50));
    Add(root, {
                  {.name = "Grip",
                   .position = {0, 0.05f, -0.05f},
                   .size = {0.04f, 0.1f, 0.05f},
                   .euler = {-15, 0, 0},
                   .material = blue},
                  {.name = "Body",
                   .shape = PrimitiveType::Capsule,
                   .position = {0, 0.13f, 0.03f},
                   .size = {0.065f, 0.12f, 0.075f},
                   .euler = {90, 0, 0},
                   .material = blue},
                  {.name = "Tank",
                   .shape = PrimitiveType::Capsule,
                   .position = {0, 0.2f, -0.01f},
                   .size = {0.075f, 0.07f, 0.075f},
                   .euler = {90, 0, 0},
                   .material = orange},
                  {.name = "Nozzle",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.13f, 0.17f},
                   .size = {0.028f, 0.025f, 0.028f},
                   .euler = {90, 0, 0},
                   .material = yellow},
                  {.name = "Trigger",
                   .position = {0, 0.085f, 0.0f},
                   .size = {0.012f, 0.03f, 0.015f},
                   .material = yellow},
              });
}

// The arc: a band that thickens away from the nozzle, a splash and a blob of water where it
// lands.
WaterStream* BuildStream(GameObject& gun) {
    Transform& nozzle = ChildAt("Water Origin", gun.transform(), kNozzle, kNozzleEuler);
    // No parent is given to the arc, nor to the splash and blob below, so they neither follow the
    // gun nor share its inactive state while it is being built.
    GameObject* arc = GameObject::Create("Water Stream");
    auto* line = arc->AddComponent<LineRenderer>();
    line->startWidth = 0.05f;
    line->endWidth = 0.14f;
    line->startColor = Color::FromRGBA8(225, 245, 255, 250);
    line->endColor = Color::FromRGBA8(70, 160, 255, 230);
    auto* splash = Effect(*GameObject::Create("Water Splash"), ParticleEffects::WaterSplash);
    // Turns the preset's splash into a steady one: it loops, its bursts are dropped and it gives
    // off 50 particles a second while it plays. These lines must follow Effect, which is given the
    // preset.
    splash->loop = true;
    splash->bursts.clear();
    splash->rateOverTime = 50.0f;
    splash->startSize = {0.08f, 0.16f};
    Material* water = Material::Create("Water Blob", Color::FromRGBA8(150, 210, 255, 150));
    // The colour's alpha is 150 of 255, about 0.59, so the blob has to be drawn after the opaque
    // things that show through it.
    water->renderQueue = Material::kTransparentQueue;
    MeshRenderer* blob =
        Shape(PrimitiveType::Sphere, "Water Blob", {}, {0.22f, 0.16f, 0.22f}, water);
    // Switched off by itself, since the gun's inactive state does not reach it.
    blob->gameObject().SetActive(false);

    auto* stream = gun.AddComponent<WaterStream>();
    stream->waterOrigin = &nozzle;
    stream->lineRenderer = line;
    stream->splashParticle = splash;
    stream->sphere = &blob->gameObject();
    return stream;
}

LoopingSound* BuildLoop(GameObject& gun) {
    auto* source = gun.AddComponent<AudioSource>();
    source->clip = LoadClip("sounds/game/water_spray_loop");
    auto* loop = gun.AddComponent<LoopingSound>();
    loop->source = source;
    return loop;
}

}  // namespace

// Uses `spot` only during the call, for its position; the gun rests turned 110 degrees about y and
// is returned active.
WaterGun* BuildWaterGun(Transform& spot) {
    GameObject* body = PropBody({.name = "WaterGun",
                                 .colliderCenter = {0, 0.12f, 0.03f},
                                 .colliderSize = {0.09f, 0.24f, 0.28f},
                                 .mass = 0.5f,
                                 .restEuler = {0, 110, 0}},
                                spot);
    BuildLooks(body->transform());
    auto* gun = AddProp<WaterGun>(
        *body, {.offset = {0, -0.06f, 0.05f}, .euler = {0, 0, 0}, .grabEvent = "WaterGun_Grab"});
    gun->waterStream = BuildStream(*body);
    gun->waterLoop = BuildLoop(*body);
    body->SetActive(true);
    return gun;
}
