#include "engine/render/LineRenderer.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/tools/InspectionTools.h"
#include "scenes/game/tools/ToolKit.h"

using namespace engine;
using namespace scenekit;

namespace {

// Larger than life, so that its display reads from the hand at the edge of the view.
constexpr float kSize = 1.4f;

// The reading on a dark display at the back, tilted up towards the eye of whoever holds it,
// and a word under it for a fever, so that the colour is not all that tells it.
GameObject* Display(TemperatureGun& gun, Transform& body) {
    Transform& display = ChildAt("Display", body, {0, 0.135f, -0.055f}, {-20, 0, 0});
    Add(display,
        {
            {.name = "Display Rim", .size = {0.09f, 0.05f, 0.004f}, .material = Materials::Cream()},
            {.name = "Display Glass",
             .position = {0, 0, -0.002f},
             .size = {0.082f, 0.042f, 0.004f},
             .material = Materials::Night()},
        });
    gun.temperatureText =
        WorldText("Reading", "0.0 °C", {0, 0.004f, -0.005f}, 0.017f, gun.normalTempColor, &display);
    TextMesh* fever = WorldText("Fever Sign", "FEVER", {0, -0.014f, -0.005f}, 0.01f,
                                gun.feverTempColor, &display);
    fever->gameObject().SetActive(false);
    gun.feverSign = &fever->gameObject();
    return &display.gameObject();
}

void Laser(TemperatureGun& gun, Transform& body) {
    gun.laserOrigin = &ChildAt("laserOrigin", body, {0, 0.085f, 0.13f});
    GameObject* beam = GameObject::Create("Laser");
    auto* line = beam->AddComponent<LineRenderer>();
    line->startWidth = 0.008f;
    line->endWidth = 0.008f;
    line->setPositionCount(2);
    gun.laserLine = line;
    MeshRenderer* dot = Shape(PrimitiveType::Sphere, "Laser Dot", {}, {0.05f, 0.05f, 0.05f},
                              Glowing("Laser Dot", gun.laserColor, gun.laserColor));
    gun.laserDot = &dot->gameObject();
}

void BuildLooks(Transform& body) {
    Material* teal = Material::Create("Thermometer Teal", Color::FromRGBA8(20, 170, 160));
    Material* white = Material::Create("Thermometer White", Color::FromRGBA8(240, 244, 240));
    Add(body, {
                  {.name = "Barrel",
                   .position = {0, 0.085f, 0.02f},
                   .size = {0.055f, 0.06f, 0.17f},
                   .material = white},
                  {.name = "Head",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.085f, 0.11f},
                   .size = {0.075f, 0.02f, 0.075f},
                   .euler = {90, 0, 0},
                   .material = teal},
                  {.name = "Lens",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.085f, 0.131f},
                   .size = {0.035f, 0.003f, 0.035f},
                   .euler = {90, 0, 0},
                   .material = Materials::Ink()},
                  {.name = "Grip",
                   .position = {0, 0.02f, -0.03f},
                   .size = {0.045f, 0.1f, 0.05f},
                   .euler = {15, 0, 0},
                   .material = teal},
                  {.name = "Trigger",
                   .position = {0, 0.04f, 0.01f},
                   .size = {0.014f, 0.035f, 0.014f},
                   .material = Materials::Ink()},
              });
}

}  // namespace

// A pistol-shaped thermometer in teal and white: the barrel points forward, the grip down, the
// display faces whoever holds it.
TemperatureGun* BuildTemperatureGun(Transform& spot) {
    GameObject* root = toolkit::ToolRoot({.name = "TemperatureGun",
                                          .restEuler = {0, 0, 90},
                                          .boxCentre = {0, 0.05f, 0.02f},
                                          .boxSize = {0.12f, 0.15f, 0.24f}},
                                         spot);
    root->transform().setPosition(spot.position() + Vector3{0, 0.035f, 0});
    Transform* body = &root->transform();
    body->setLocalScale(Vector3::one() * kSize);
    BuildLooks(*body);

    // Held, the barrel points a little inwards, so that the laser meets the view at the visitor.
    auto* gun = toolkit::AddTool<TemperatureGun>(*root, {0, -0.02f, 0.04f}, {-4, -6, 0});
    gun->worldSpaceCanvas = Display(*gun, *body);
    Laser(*gun, *body);
    gun->switchSound = LoadClip("sounds/game/temp_gun_beep");
    gun->rayDistance = 5.0f;
    gun->environmentTemperatureRange = {10.0f, 30.0f};
    return gun;
}
