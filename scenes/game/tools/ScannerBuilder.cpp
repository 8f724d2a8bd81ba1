/*
 * Builds the detector wand from primitives, then attaches its Scanner component and gives it the
 * light and the beep. The light is a child of the wand that begins switched off; the component
 * gets it as a whole object, not as a renderer, so it can be made to blink by activating and
 * deactivating it.
 */
#include "scenes/game/SceneKit.h"
#include "scenes/game/tools/InspectionTools.h"
#include "scenes/game/tools/ToolKit.h"

using namespace engine;
using namespace scenekit;

// A black detector wand lying on the counter: a rubber grip, a yellow paddle ring at the front
// and a red light on the neck that blinks while it is held.
Scanner* BuildScanner(Transform& spot) {
    GameObject* root = toolkit::ToolRoot({.name = "Scanner",
                                          .restEuler = {0, 25, 0},
                                          .boxCentre = {0, 0.02f, 0.02f},
                                          .boxSize = {0.14f, 0.12f, 0.36f}},
                                         spot);
    Transform& at = root->transform();
    Material* rubber = Material::Create("Scanner Rubber", Color::FromRGBA8(28, 28, 34));
    Material* yellow = Material::Create("Scanner Yellow", Color::FromRGBA8(250, 200, 30));
    // The dark paddle lies 0.001 higher than the yellow ring and is a little thicker, so it shows
    // on top. It is 0.03 smaller both ways, which leaves a yellow rim of 0.015 all round.
    Add(at, {
                {.name = "Grip",
                 .shape = PrimitiveType::Capsule,
                 .position = {0, 0.025f, -0.09f},
                 .size = {0.045f, 0.08f, 0.045f},
                 .euler = {90, 0, 0},
                 .material = rubber},
                {.name = "Neck",
                 .shape = PrimitiveType::Cylinder,
                 .position = {0, 0.025f, 0.0f},
                 .size = {0.03f, 0.03f, 0.03f},
                 .euler = {90, 0, 0},
                 .material = yellow},
                {.name = "Paddle Ring",
                 .shape = PrimitiveType::Cylinder,
                 .position = {0, 0.02f, 0.1f},
                 .size = {0.12f, 0.012f, 0.17f},
                 .material = yellow},
                {.name = "Paddle",
                 .shape = PrimitiveType::Cylinder,
                 .position = {0, 0.021f, 0.1f},
                 .size = {0.09f, 0.013f, 0.14f},
                 .material = rubber},
            });
    // Added apart from the other parts because the single-part Add returns the renderer, which is
    // needed below.
    MeshRenderer* light = Add(
        at, {.name = "Blinker",
             .shape = PrimitiveType::Sphere,
             .position = {0, 0.05f, 0.005f},
             .size = {0.025f, 0.025f, 0.025f},
             .material = Glowing("Scanner Light", palette::red, Color::FromRGBA8(255, 60, 40))});
    light->gameObject().SetActive(false);

    // In the hand the wand is pitched 10 degrees about x, while at rest it is turned 25 degrees
    // about y.
    auto* scanner = toolkit::AddTool<Scanner>(*root, {0, -0.01f, 0.06f}, {-10, 0, 0});
    scanner->blinker = &light->gameObject();
    scanner->blinkSound = LoadClip("sounds/game/scanner_beep");
    scanner->detectBlinkDuration = 0.5f;
    return scanner;
}
