/*
 * Builds the baseball bat as a physics body with simple shapes for its looks and a BaseballBat
 * component for its behaviour. The bat lies along z, with the knob at the negative end and the
 * barrel at the positive one. The collider, the shapes and the grip offset all use this frame, so
 * moving one part means checking the others.
 */
#include "scenes/game/SceneKit.h"
#include "scenes/game/props/CounterProps.h"
#include "scenes/game/props/PropBody.h"

using namespace engine;
using namespace scenekit;

namespace {

// Height of the bat's long axis above its origin. It is just over the barrel's radius of 0.031, so
// the thickest part rests on the surface and does not sink in.
constexpr float kAxisHeight = 0.032f;

// A pale ash bat thickening from a taped handle with a knob to a rounded barrel end.
void BuildLooks(Transform& root) {
    // A quarter turn about x lays the cylinders along z, and their y size then counts as half the
    // length. The handle thus spans -0.38 to -0.14, the taper -0.15 to 0.01 and the barrel 0.01 to
    // 0.35, where the rounded end sits. Change one length and its neighbours must move too, or a
    // gap opens.
    Material* ash = Material::Create("Bat Ash", Color::FromRGBA8(226, 190, 130));
    Material* tape = Material::Create("Bat Tape", Color::FromRGBA8(30, 30, 38));
    Add(root, {
                  {.name = "Knob",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, kAxisHeight, -0.38f},
                   .size = {0.048f, 0.012f, 0.048f},
                   .euler = {90, 0, 0},
                   .material = tape},
                  {.name = "Handle",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, kAxisHeight, -0.26f},
                   .size = {0.03f, 0.12f, 0.03f},
                   .euler = {90, 0, 0},
                   .material = tape},
                  {.name = "Taper",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, kAxisHeight, -0.07f},
                   .size = {0.042f, 0.08f, 0.042f},
                   .euler = {90, 0, 0},
                   .material = ash},
                  {.name = "Barrel",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, kAxisHeight, 0.18f},
                   .size = {0.062f, 0.17f, 0.062f},
                   .euler = {90, 0, 0},
                   .material = ash},
                  {.name = "End",
                   .shape = PrimitiveType::Sphere,
                   .position = {0, kAxisHeight, 0.35f},
                   .size = {0.062f, 0.062f, 0.03f},
                   .material = ash},
              });
}

}  // namespace

// Lying along the counter's edge; held by its taped handle, barrel raised ahead.
BaseballBat* BuildBaseballBat(Transform& spot) {
    GameObject* body = PropBody({.name = "BaseballBat",
                                 .colliderCenter = {0, kAxisHeight, -0.01f},
                                 .colliderSize = {0.07f, 0.07f, 0.78f},
                                 .mass = 0.9f,
                                 .restEuler = {0, 80, 0}},
                                spot);
    BuildLooks(body->transform());
    // The offset is the handle's centre, (0, 0.032, -0.26), negated, which brings the middle of
    // the tape to the hand. Move the handle and this must follow.
    auto* bat = AddProp<BaseballBat>(*body, {.offset = {0, -kAxisHeight, 0.26f},
                                             .euler = {-25, 0, 0},
                                             .grabEvent = "BaseballBat_Grab"});
    bat->hitSound = LoadClip("sounds/game/bat_hit");
    body->SetActive(true);
    return bat;
}
