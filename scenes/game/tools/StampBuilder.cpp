/*
 * Builds one rubber stamp from a look that gives its name, type, colour and word. The same colour
 * goes to the body and to the decal, so the print matches the stamp. The layer, box, kinematic
 * body, outline and grab settings are set up here and not through PropBody and SetUpProp, so a
 * change to what the other props share has to be repeated here.
 */
#include "scenes/game/tools/StampBuilder.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DecalPainter.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "game/Layers.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

void BuildLooks(Transform& root, const StampLook& look) {
    Material* body = Material::Create(std::string(look.name) + " Body", look.color);
    Add(root, {
                  {.name = "Pad",
                   .position = {0, 0.025f, 0},
                   .size = {0.13f, 0.05f, 0.09f},
                   .material = body},
                  {.name = "Neck",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.075f, 0},
                   .size = {0.035f, 0.025f, 0.035f},
                   .material = Materials::Gold()},
                  {.name = "Handle",
                   .shape = PrimitiveType::Capsule,
                   .position = {0, 0.13f, 0},
                   .size = {0.05f, 0.06f, 0.05f},
                   .material = body},
                  {.name = "Knob",
                   .shape = PrimitiveType::Sphere,
                   .position = {0, 0.19f, 0},
                   .size = {0.065f, 0.05f, 0.065f},
                   .material = body},
              });
    // The pad's face is at z -0.045, so the word floats 0.002 in front of it. The root's half turn
    // at rest brings this -z face round to world +z.
    WorldText("Word", look.word, {0, 0.025f, -0.047f}, 0.03f, palette::cream, &root);
}

ParticleSystem* BuildBurst() {
    // An object of its own, not a child of the stamp, and idle until it is played.
    auto* particles = GameObject::Create("Stamp Burst")->AddComponent<ParticleSystem>();
    ParticleEffects::Sparks(*particles);
    particles->playOnAwake = false;
    return particles;
}

}  // namespace

Stamp* BuildStamp(const StampLook& look, Transform& spot, Transform& camera) {
    GameObject* root = GameObject::Create(look.name);
    root->setLayer(Layers::Props);
    root->transform().setPosition(spot.position());
    root->transform().setEulerAngles({0, 180, 0});
    BuildLooks(root->transform(), look);

    auto* collider = root->AddComponent<BoxCollider>();
    collider->setCenter({0, 0.1f, 0});
    collider->setSize({0.13f, 0.2f, 0.09f});
    auto* body = root->AddComponent<Rigidbody>();
    body->setMass(0.3f);
    body->setIsKinematic(true);
    auto* outline = root->AddComponent<Outline>();
    auto* decal = root->AddComponent<DecalPainter>();
    decal->color = look.color;
    // Slightly more than the pad's width of 0.13.
    decal->size = 0.14f;

    auto* stamp = root->AddComponent<Stamp>();
    stamp->stampType = look.type;
    stamp->outline = outline;
    stamp->GetBackToInitialPosition = true;
    stamp->autoGetStartPos = true;
    stamp->getBackToTable = false;
    stamp->grabPositionOffset = {0, -0.02f, 0.06f};
    // A quarter turn about x takes the pad's underside, the model's -y, to +z, so the stamp is
    // held with its pad forward.
    stamp->grabRotationOffset = {-90, 0, 0};
    stamp->grabCue = TutorialCue::GrabbedStamp;
    stamp->MyDecal = decal;
    // A child of the camera, so the point stays 4.2 ahead and 0.15 below the middle of the view
    // wherever the camera turns.
    stamp->stampPos = &ChildAt("stampPos", camera, {0.0f, -0.15f, 4.2f});
    stamp->stampParticle = BuildBurst();
    stamp->stampSfx = LoadClip("sounds/game/stamp_thud");
    stamp->stampLayerMask = Layers::Mask(Layers::VisitorBones);
    stamp->hitOffset = {0, 0, -0.05f};
    return stamp;
}
