/*
 * Builds the boxing glove from a physics body, a few simple shapes and a BoxingGlove component
 * that gets its grip pose and hit sound here. The knuckles point along positive z and the cuff
 * opens towards negative z, the frame that the collider and grip pose share.
 */
#include "scenes/game/SceneKit.h"
#include "scenes/game/props/CounterProps.h"
#include "scenes/game/props/PropBody.h"

using namespace engine;
using namespace scenekit;

namespace {

// A glossy red boxing glove with its thumb along the side, a white cuff and gold laces.
void BuildLooks(Transform& root) {
    // The parts overlap on purpose-built positions: the fist reaches back to z -0.055 and the cuff
    // forward to -0.035, which hides the joint. The laces lie at y 0.13, the top of the cuff
    // (centre 0.07 plus radius 0.06), so resizing the cuff means moving them.
    Material* red = Metal("Glove Leather", Color::FromRGBA8(214, 28, 40), Color::black());
    Add(root, {
                  {.name = "Fist",
                   .shape = PrimitiveType::Sphere,
                   .position = {0, 0.075f, 0.04f},
                   .size = {0.15f, 0.14f, 0.19f},
                   .material = red},
                  {.name = "Thumb",
                   .shape = PrimitiveType::Capsule,
                   .position = {-0.07f, 0.085f, 0.03f},
                   .size = {0.05f, 0.06f, 0.05f},
                   .euler = {80, 0, 0},
                   .material = red},
                  {.name = "Cuff",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.07f, -0.08f},
                   .size = {0.12f, 0.045f, 0.12f},
                   .euler = {90, 0, 0},
                   .material = Materials::Cream()},
                  {.name = "Laces",
                   .position = {0, 0.13f, -0.08f},
                   .size = {0.02f, 0.01f, 0.08f},
                   .material = Materials::Gold()},
              });
}

}  // namespace

// Resting on its palm; held, it covers the player's fist.
BoxingGlove* BuildBoxingGlove(Transform& spot) {
    GameObject* body = PropBody({.name = "BoxingGlove",
                                 .colliderCenter = {0, 0.075f, 0.0f},
                                 .colliderSize = {0.17f, 0.15f, 0.28f},
                                 .mass = 0.35f,
                                 .restEuler = {0, 180, 0}},
                                spot);
    BuildLooks(body->transform());
    // No turn in the hand, so the knuckles keep pointing along the hold's own z axis.
    auto* glove = AddProp<BoxingGlove>(
        *body, {.offset = {0, -0.06f, 0.0f}, .euler = {0, 0, 0}, .grabEvent = "BoxingGlove_Grab"});
    glove->hitSound = LoadClip("sounds/game/glove_hit");
    // Activated last, when the component and its sound are in place.
    body->SetActive(true);
    return glove;
}
