/*
 * Builds the handheld that measures a visitor's breath, with a mouthpiece at the front and a dial
 * at the back, on a root made by the tool kit. The root is scaled as a whole, so the parts are
 * laid out at their small size and grow with it. The component must be added before the dial is
 * built, because the dial hands it the needle and the two marks.
 */
#include "scenes/game/SceneKit.h"
#include "scenes/game/tools/InspectionTools.h"
#include "scenes/game/tools/ToolKit.h"

using namespace engine;
using namespace scenekit;

namespace {

// Larger than life, so that it reads in a visitor's mouth from behind the counter.
constexpr float kSize = 1.5f;

// The dial on the back, towards whoever reads it: a green-to-red scale and a needle that
// slides between its low and high marks.
void Dial(BreathAnalyzer& analyzer, Transform& body) {
    // The case ends at z -0.02 - 0.06 = -0.08 and the orange band at -0.082. This face reaches
    // back to -0.083, so the band stays behind it; a little further forward, the band would cut
    // across the dial.
    Add(body, {.name = "Dial Face",
               .position = {0, 0.045f, -0.081f},
               .size = {0.07f, 0.04f, 0.004f},
               .material = Materials::Cream()});
    const Color scale[] = {palette::green, Color::FromRGBA8(250, 200, 30), palette::red};
    // The centres fall at x -0.022, 0 and 0.022, one segment width apart, so the colours meet
    // without gaps and run from -0.033 to 0.033, inside the face's half width of 0.035.
    for (int i = 0; i < 3; ++i)
        Add(body, {.name = "Dial Scale",
                   .position = {-0.022f + i * 0.022f, 0.057f, -0.084f},
                   .size = {0.022f, 0.008f, 0.002f},
                   .material = Glowing("Dial Scale", scale[i], scale[i] * 0.3f)});
    analyzer.needleLow = &ChildAt("needleLow", body, {-0.03f, 0.045f, -0.085f});
    analyzer.needleHigh = &ChildAt("needleHigh", body, {0.03f, 0.045f, -0.085f});
    // Starts exactly on the low mark, within the green segment; if the mark moves, this position
    // has to move too.
    MeshRenderer* needle = Add(body, {.name = "needle",
                                      .position = {-0.03f, 0.045f, -0.085f},
                                      .size = {0.005f, 0.03f, 0.003f},
                                      .material = Materials::Ink()});
    analyzer.needle = &needle->transform();
}

void BuildLooks(Transform& body) {
    Material* white = Material::Create("Analyzer White", Color::FromRGBA8(240, 240, 236));
    Material* orange = Material::Create("Analyzer Orange", Color::FromRGBA8(255, 120, 20));
    Add(body, {
                  {.name = "Case",
                   .position = {0, 0.035f, -0.02f},
                   .size = {0.08f, 0.06f, 0.12f},
                   .material = white},
                  {.name = "Band",
                   .position = {0, 0.035f, -0.02f},
                   .size = {0.084f, 0.02f, 0.124f},
                   .material = orange},
                  {.name = "Mouthpiece",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.04f, 0.07f},
                   .size = {0.022f, 0.035f, 0.022f},
                   .euler = {90, 0, 0},
                   .material = Material::Create("Mouthpiece", Color::FromRGBA8(120, 210, 255))},
                  {.name = "Ready Lamp",
                   .shape = PrimitiveType::Sphere,
                   .position = {0.028f, 0.068f, 0.02f},
                   .size = {0.014f, 0.01f, 0.014f},
                   .material = Glowing("Analyzer Lamp", palette::green, palette::green * 0.5f)},
              });
}

}  // namespace

// A white handheld with an orange band, a mouthpiece at the front and the dial at the back.
BreathAnalyzer* BuildBreathAnalyzer(Transform& spot) {
    GameObject* root = toolkit::ToolRoot({.name = "BreathAnalyzer",
                                          .restEuler = {0, 0, 0},
                                          .boxCentre = {0, 0.03f, 0},
                                          .boxSize = {0.1f, 0.12f, 0.2f}},
                                         spot);
    Transform* body = &root->transform();
    body->setLocalScale(Vector3::one() * kSize);
    BuildLooks(*body);

    auto* analyzer = toolkit::AddTool<BreathAnalyzer>(*root, {0, -0.01f, 0.07f}, {0, 0, 0});
    Dial(*analyzer, *body);
    analyzer->range = 5.0f;  // the counter is 3.8 m from the visitor's chest
    // This offset is relative to the mouth, so it does not inherit the root's scale and is
    // multiplied by hand, giving {0, -0.06, 0.15}.
    analyzer->mouthLocalPos = Vector3{0, -0.04f, 0.1f} * kSize;
    // The mouthpiece is on the +z side; half a turn about y points it the opposite way, back at
    // the mouth.
    analyzer->mouthLocalRot = {0, 180, 0};
    analyzer->measureSound = LoadClip("sounds/game/breath_analyzer");
    analyzer->grabCue = TutorialCue::GrabbedTool;
    return analyzer;
}
