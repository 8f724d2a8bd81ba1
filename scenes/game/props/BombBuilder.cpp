/*
 * Builds the bomb: a physics body with its shapes, a needle that can turn on the dial, sparks at
 * the fuse tip and a separate blast effect, all wired into the Bomb component. The dial is on the
 * negative z side, which is why the poses at rest, in the hand and on the visitor each turn the
 * bomb by 180 degrees about y. The needle and sparks are children of the body and move with it,
 * while the blast is not.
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

// Also the height of the shell's centre, so the ball touches y = 0 and its top is at 0.2, where
// the cap sits.
constexpr float kRadius = 0.1f;
// Worked out from the fuse shape: its centre is at y 0.235, its half length 0.025 and its tilt 20
// degrees, so the top is near y 0.258, z 0.019. Change the fuse and this must follow.
constexpr Vector3 kFuseTip{0, 0.255f, 0.02f};
// The front of the shell: one radius up and one radius towards negative z.
constexpr Vector3 kDial{0, 0.1f, -0.1f};

// The cartoon bomb: a black ball with a steel cap, a fuse, and a white dial on its front whose
// red needle shows the fuse burning down.
void BuildLooks(Transform& root) {
    Material* black = Metal("Bomb Shell", Color::FromRGBA8(30, 30, 40), Color::FromRGBA8(8, 8, 14));
    Material* steel = Metal("Bomb Cap", Color::FromRGBA8(150, 156, 170), Color::black());
    Material* fuse = Material::Create("Bomb Fuse", Color::FromRGBA8(200, 170, 110));
    Add(root, {
                  {.name = "Shell",
                   .shape = PrimitiveType::Sphere,
                   .position = {0, kRadius, 0},
                   .size = {2 * kRadius, 2 * kRadius, 2 * kRadius},
                   .material = black},
                  {.name = "Cap",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 2 * kRadius + 0.005f, 0},
                   .size = {0.06f, 0.015f, 0.06f},
                   .material = steel},
                  {.name = "Fuse",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.235f, 0.01f},
                   .size = {0.012f, 0.025f, 0.012f},
                   .euler = {20, 0, 0},
                   .material = fuse},
                  {.name = "Dial",
                   .shape = PrimitiveType::Cylinder,
                   .position = kDial,
                   .size = {0.1f, 0.006f, 0.1f},
                   .euler = {90, 0, 0},
                   .material = Materials::Cream()},
              });
}

// The needle turns about the dial's axis; it points up at rest.
Transform* BuildNeedle(Transform& root) {
    // The pivot is an empty child at the dial's centre, brought slightly forward so that the hand
    // shows on the dial's face. The hand is 0.04 long and centred 0.02 above the pivot, so its
    // lower end stays at the centre as the pivot turns.
    Transform& needle = ChildAt("Needle", root, kDial + Vector3{0, 0, -0.005f});
    Add(needle, {.name = "Needle Hand",
                 .position = {0, 0.02f, 0},
                 .size = {0.008f, 0.04f, 0.004f},
                 .material = Material::Create("Bomb Needle", scenekit::palette::crimson)});
    return &needle;
}

// Turns the spark preset into a steady stream: it loops, its bursts are cleared so that no puffs
// mix in, and particles come at a constant rate. The -90 degrees about x points the emission
// upwards.
ParticleSystem* BuildFuseSparks(Transform& root) {
    Transform& tip = ChildAt("Fuse Sparks", root, kFuseTip, {-90, 0, 0});
    ParticleSystem* sparks = Effect(tip.gameObject(), ParticleEffects::Sparks);
    sparks->loop = true;
    sparks->bursts.clear();
    sparks->rateOverTime = 40.0f;
    sparks->startSpeed = {0.6f, 1.6f};
    return sparks;
}

}  // namespace

// Planted, it sits on the visitor's chest with its dial to the player.
Bomb* BuildBomb(Transform& spot) {
    GameObject* body = PropBody({.name = "Bomb",
                                 .colliderCenter = {0, kRadius + 0.02f, 0},
                                 .colliderSize = {0.21f, 0.25f, 0.21f},
                                 .mass = 1.0f,
                                 .restEuler = {0, 180, 0}},
                                spot);
    BuildLooks(body->transform());
    auto* bomb = AddProp<Bomb>(
        *body, {.offset = {0, -0.08f, 0.08f}, .euler = {0, 180, 0}, .grabEvent = "Bomb_Grab"});
    bomb->bombNeedle = BuildNeedle(body->transform());
    bomb->sparkParticle = BuildFuseSparks(body->transform());
    // On an object of its own without a parent, so hiding or moving the bomb leaves the blast
    // alone.
    bomb->blastParticle = Effect(*GameObject::Create("Bomb Blast"), ParticleEffects::Explosion);
    bomb->blastSound = LoadClip("sounds/game/bomb_explosion");
    bomb->tickingSound = LoadClip("sounds/game/bomb_tick");
    bomb->layerMask = Layers::Mask(Layers::VisitorBody);
    bomb->range = 6.0f;
    // From the mount on the back through the chest to its front, the dial facing out.
    bomb->bodyLocalPos = {0, -0.1f, 0.42f};
    bomb->bodyLocalRot = {0, 180, 0};
    body->SetActive(true);
    return bomb;
}
