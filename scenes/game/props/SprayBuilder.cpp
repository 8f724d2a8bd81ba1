/*
 * Builds the paint-spraying prop: a can made of primitives, a point from which the paint leaves, a
 * pool of blobs, a hiss loop and a painter for the marks. The body arrives inactive from PropBody,
 * gets its Spray component through AddProp and is switched on once that component has been filled
 * in. The pool's parent has to exist before the blobs, which are built as its children.
 */
#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/DecalPainter.h"
#include "game/Layers.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/props/CounterProps.h"
#include "scenes/game/props/PropBody.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr int kBlobCount = 20;
// The nozzle part ends at z 0.012 + 0.011 = 0.023, so this point is 0.007 in front of it and not
// inside.
constexpr Vector3 kNozzle{0, 0.225f, 0.03f};
// Turns only the shoot point; the pool sits at the same place without this tilt.
constexpr Vector3 kNozzleEuler{-4, -4, 0};

// A magenta spray can with a cream label band, a white cap and a black push nozzle.
void BuildLooks(Transform& root) {
    Material* paint =
        Metal("Spray Can", Color::FromRGBA8(230, 40, 170), Color::FromRGBA8(40, 0, 30));
    Material* cap = Material::Create("Spray Cap", Color::FromRGBA8(245, 245, 250));
    // The label shares the can's axis and centre but is 0.002 wider, so it stands 0.001 proud all
    // round instead of vanishing into the paint.
    Add(root, {
                  {.name = "Can",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.1f, 0},
                   .size = {0.07f, 0.1f, 0.07f},
                   .material = paint},
                  {.name = "Label",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.1f, 0},
                   .size = {0.072f, 0.035f, 0.072f},
                   .material = Materials::Cream()},
                  {.name = "Shoulder",
                   .shape = PrimitiveType::Sphere,
                   .position = {0, 0.2f, 0},
                   .size = {0.07f, 0.03f, 0.07f},
                   .material = paint},
                  {.name = "Cap",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 0.215f, 0},
                   .size = {0.04f, 0.012f, 0.04f},
                   .material = cap},
                  {.name = "Nozzle",
                   .position = {0, 0.225f, 0.012f},
                   .size = {0.014f, 0.014f, 0.022f},
                   .material = Materials::Ink()},
              });
}

// The pool of blobs the can sends, in four paint colours, all waiting out of sight.
void BuildBlobs(Spray& spray, Transform& pool) {
    const std::array<Color, 4> paints = {
        Color::FromRGBA8(255, 60, 190), Color::FromRGBA8(90, 230, 60),
        Color::FromRGBA8(40, 200, 255), Color::FromRGBA8(255, 220, 40)};
    // One material per colour, shared by the blobs of that colour, so 20 blobs need 4 materials,
    // not 20.
    std::array<Material*, 4> looks{};
    for (size_t i = 0; i < paints.size(); ++i)
        looks[i] = Glowing(("Paint " + std::to_string(i)).c_str(), paints[i], paints[i] * 0.25f);
    for (int i = 0; i < kBlobCount; ++i) {
        // The index wraps round the colours: blobs 0, 4, 8, 12 and 16 take the first, blobs 1, 5,
        // 9, 13 and 17 the second, which makes five of each colour.
        MeshRenderer* blob = Shape(PrimitiveType::Sphere, "Paint Blob", {}, {0.2f, 0.2f, 0.2f},
                                   looks[i % looks.size()], &pool);
        // Hidden twice, by zero scale and by being inactive, so showing a blob takes both
        // activating it and giving it a size.
        blob->transform().setLocalScale(Vector3::zero());
        blob->gameObject().SetActive(false);
        spray.sprayBalls.emplace_back(&blob->gameObject());
    }
}

LoopingSound* BuildLoop(GameObject& can) {
    auto* source = can.AddComponent<AudioSource>();
    source->clip = LoadClip("sounds/game/spray_hiss_loop");
    auto* loop = can.AddComponent<LoopingSound>();
    loop->source = source;
    return loop;
}

}  // namespace

// Standing upright; held upright, the nozzle spraying along the view.
Spray* BuildSpray(Transform& spot) {
    GameObject* body = PropBody({.name = "Spray",
                                 .colliderCenter = {0, 0.115f, 0},
                                 .colliderSize = {0.08f, 0.24f, 0.08f},
                                 .mass = 0.3f,
                                 .restEuler = {0, 200, 0}},
                                spot);
    BuildLooks(body->transform());
    auto* spray = AddProp<Spray>(
        *body, {.offset = {0, -0.1f, 0.02f}, .euler = {0, 0, 0}, .grabEvent = "Spray_Grab"});
    spray->shootPoint = &ChildAt("Shoot Point", body->transform(), kNozzle, kNozzleEuler);
    spray->poolParent = &ChildAt("Paint Pool", body->transform(), kNozzle);
    BuildBlobs(*spray, *spray->poolParent);
    // Two layer bits joined, so the mask covers the visitors' bones and the default layer alike.
    spray->characterLayer = Layers::Mask(Layers::VisitorBones) | Layers::Mask(Layers::Default);
    spray->rayDistance = 5.0f;
    spray->delay = 0.2f;
    spray->speed = 4.0f;
    spray->hissLoop = BuildLoop(*body);
    auto* paint = body->AddComponent<DecalPainter>();
    paint->size = 0.12f;
    spray->paint = paint;
    body->SetActive(true);
    return spray;
}
