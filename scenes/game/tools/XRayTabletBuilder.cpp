#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/Layers.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/tools/InspectionTools.h"
#include "scenes/game/tools/ToolKit.h"

using namespace engine;
using namespace scenekit;

namespace {

// The view's size: enough to read a skeleton and a weapon on a screen a hand wide, small
// enough that the extra pass costs under 2 ms a frame on the software renderer (see
// bench/RESULTS.md).
constexpr int kViewWidth = 256;
constexpr int kViewHeight = 176;
constexpr float kViewDepth = 5.5f;
constexpr Vector3 kScreenSize{0.27f, 0.18f, 1.0f};

// Bright bones and hidden weapons on a deep blue, as an X-ray film reads.
Camera* XRayCamera(Transform& tablet) {
    GameObject* eye = GameObject::Create("XRayCam", &tablet);
    eye->transform().setLocalPosition({0, 0, 0.02f});
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 36.0f;
    camera->nearClipPlane = 0.1f;
    // The visitor at the counter, not the queue behind it.
    camera->farClipPlane = kViewDepth;
    camera->cullingMask = Layers::Mask(Layers::XRay);
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::FromRGBA8(8, 24, 72);
    camera->depth = -1.0f;
    camera->targetTexture = RenderTexture::Create(kViewWidth, kViewHeight, "XRayView");
    return camera;
}

GameObject* XRayScreen(Transform& tablet, RenderTexture* view) {
    Material* film = Material::Create("XRay Screen", Color::white());
    film->shading = MaterialShading::Unlit;
    film->setMainTexture(view);
    MeshRenderer* screen = Add(tablet, {.name = "XRayScreen",
                                        .shape = PrimitiveType::Quad,
                                        .position = {0, 0, -0.016f},
                                        .size = kScreenSize,
                                        .material = film});
    screen->gameObject().setLayer(Layers::Props);
    return &screen->gameObject();
}

void BuildLooks(Transform& tablet) {
    Material* shell = Material::Create("Tablet Blue", Color::FromRGBA8(40, 110, 230));
    Add(tablet, {
                    {.name = "Shell", .size = {0.34f, 0.25f, 0.025f}, .material = shell},
                    {.name = "Glass",
                     .position = {0, 0, -0.0115f},
                     .size = {0.3f, 0.21f, 0.004f},
                     .material = Material::Create("Tablet Glass", Color::FromRGBA8(12, 16, 36))},
                    {.name = "Lens",
                     .shape = PrimitiveType::Cylinder,
                     .position = {0, 0.09f, 0.014f},
                     .size = {0.03f, 0.004f, 0.03f},
                     .euler = {90, 0, 0},
                     .material = Glowing("Tablet Lens", Color::FromRGBA8(120, 200, 255),
                                         Color::FromRGBA8(40, 90, 160))},
                });
    Add(tablet, {.name = "Kickstand",
                 .position = {0, -0.05f, 0.035f},
                 .size = {0.12f, 0.16f, 0.012f},
                 .euler = {-25, 0, 0},
                 .material = Materials::Ink()});
    for (float side : {-0.185f, 0.185f})
        Add(tablet, {.name = "Grip",
                     .shape = PrimitiveType::Capsule,
                     .position = {side, 0, 0},
                     .size = {0.04f, 0.1f, 0.04f},
                     .material = shell});
    WorldText("Tablet Word", "X-RAY", {0, -0.114f, -0.015f}, 0.016f, palette::cream, &tablet);
}

}  // namespace

// A blue tablet with a dark glass face; held up, its screen shows what lies behind it through
// the X-ray camera on its back.
XRayTablet* BuildXRayTablet(Transform& spot) {
    GameObject* root = toolkit::ToolRoot({.name = "XRayTablet",
                                          // Standing on its kickstand, leaning back, its
                                          // face to the player over the props in front.
                                          .restEuler = {15, 0, 0},
                                          .boxCentre = {0, 0, 0},
                                          .boxSize = {0.36f, 0.26f, 0.1f},
                                          .mass = 0.6f},
                                         spot);
    Transform& tablet = root->transform();
    tablet.setPosition(spot.position() + Vector3{0, 0.135f, 0});
    BuildLooks(tablet);

    Camera* camera = XRayCamera(tablet);
    auto* hum = root->AddComponent<AudioSource>();
    hum->clip = LoadClip("sounds/game/xray_hum_loop");
    hum->loop = true;
    hum->volume = 0.6f;

    auto* xray = toolkit::AddTool<XRayTablet>(*root, {-0.17f, 0.02f, 0.12f}, {-15, 0, 15});
    xray->XRayCam = camera;
    xray->XRayScreen = XRayScreen(tablet, camera->targetTexture.get());
    xray->XraySoundLoop = hum;
    xray->doScale = false;
    return xray;
}
