#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/props/CounterProps.h"
#include "scenes/game/props/PropBody.h"

using namespace engine;
using namespace scenekit;

namespace {

// A claw hammer: the steel head across the end of a varnished shaft with a red rubber grip;
// the striking face on one side of the head, the split claw on the other.
void BuildLooks(Transform& root) {
    Material* wood = Material::Create("Hammer Shaft", Color::FromRGBA8(176, 112, 58));
    Material* grip = Material::Create("Hammer Grip", palette::crimson);
    Material* steel = Metal("Hammer Steel", Color::FromRGBA8(150, 158, 172), Color::black());
    Add(root, {
                  {.name = "Shaft",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.022f, 0.02f},
                   .size = {0.032f, 0.15f, 0.032f},
                   .euler = {90, 0, 0},
                   .material = wood},
                  {.name = "Grip",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.022f, -0.1f},
                   .size = {0.04f, 0.055f, 0.04f},
                   .euler = {90, 0, 0},
                   .material = grip},
                  {.name = "Head",
                   .position = {0, 0.03f, 0.17f},
                   .size = {0.15f, 0.05f, 0.05f},
                   .material = steel},
                  {.name = "Face",
                   .shape = PrimitiveType::Cylinder,
                   .position = {-0.085f, 0.03f, 0.17f},
                   .size = {0.06f, 0.02f, 0.06f},
                   .euler = {0, 0, 90},
                   .material = steel},
                  {.name = "Claw",
                   .position = {0.1f, 0.03f, 0.17f},
                   .size = {0.07f, 0.04f, 0.02f},
                   .euler = {0, 0, -20},
                   .material = steel},
              });
}

}  // namespace

// Lying flat with its shaft towards the player; in the hand the head stands upright, the face
// down, so that the strike lands face first.
Hammer* BuildHammer(Transform& spot) {
    GameObject* body = PropBody({.name = "Hammer",
                                 .colliderCenter = {0, 0.03f, 0.04f},
                                 .colliderSize = {0.2f, 0.07f, 0.36f},
                                 .mass = 0.8f,
                                 .restEuler = {0, 20, 0}},
                                spot);
    BuildLooks(body->transform());
    auto* hammer = AddProp<Hammer>(
        *body, {.offset = {0.022f, 0, 0.1f}, .euler = {0, 0, 90}, .grabEvent = "Hammer_Grab"});
    hammer->bodySlamParticle = Effect(*GameObject::Create("Hammer Burst"), ParticleEffects::Sparks);
    hammer->hitSound = LoadClip("sounds/game/hammer_hit");
    hammer->swingSound = LoadClip("sounds/game/swing");
    body->SetActive(true);
    return hammer;
}
