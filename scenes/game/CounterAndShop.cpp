#include "scenes/game/CounterAndShop.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture.h"
#include "scenes/game/SceneKit.h"
#include "scenes/game/ShopCorner.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr float kCounterZ = -2.3f;
constexpr float kCounterTop = 0.965f;

// Dark marble: soft light veins that wander across a deep navy stone.
Texture2D* MarbleTexture() {
    constexpr int kSize = 128;
    auto* texture = Texture2D::Create(kSize, kSize, "Marble");
    texture->wrapMode = TextureWrapMode::Repeat;
    const Color stone = Color::FromRGBA8(34, 36, 62), vein = Color::FromRGBA8(120, 116, 150);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float u = static_cast<float>(x) / kSize * 6.2832f,
                  v = static_cast<float>(y) / kSize * 6.2832f;
            float wander =
                std::sin(u * 2.0f + std::sin(v * 3.0f) * 1.3f) + 0.5f * std::sin(v * 5.0f + u);
            float line = std::pow(
                1.0f - std::min(1.0f, std::fabs(std::sin(u + wander * 1.7f + v * 0.5f))), 16.0f);
            float cloud = 0.08f * std::sin(u * 3.0f + v * 2.0f) * std::sin(v * 4.0f - u);
            texture->SetPixel(
                x, y, Color::Lerp(stone, vein, std::clamp(line * 0.8f + cloud, 0.0f, 1.0f)));
        }
    }
    texture->Apply();
    return texture;
}

void AddSpot(CounterPoints& points, Transform& parent, Vector3 position) {
    Transform& spot = GameObject::Create("Spot", &parent)->transform();
    spot.setPosition(position);
    points.spots.emplace_back(&spot);
}

// Fixed, tidy spots along the slab, in CounterSpot order: the props' two rows, the tools' row
// along the visitor's edge in the middle of the view, and the display stands at the ends.
void BuildSpots(CounterPoints& points) {
    Transform& spots = GameObject::Create("Table Spots")->transform();
    // The props' rows keep clear of the stands at the ends (CounterSpots says what goes where,
    // so that nothing stands in the way of the view to another item).
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < kCounterRowLength; ++i)
            AddSpot(points, spots, {-1.2f + i * 0.6f, kCounterTop, kCounterZ - 0.25f + row * 0.3f});
    for (int i = 0; i < kToolSpotCount; ++i)
        AddSpot(points, spots, {-0.8f + i * 0.32f, kCounterTop, kCounterZ + 0.3f});
    for (Vector3 stand : {Vector3{-1.72f, kCounterTop, kCounterZ + 0.28f},
                          Vector3{1.72f, kCounterTop, kCounterZ + 0.28f},
                          Vector3{-1.72f, kCounterTop, kCounterZ - 0.35f}})
        AddSpot(points, spots, stand);
    points.table.assign(points.spots.begin(), points.spots.begin() + kPropSpotCount);
}

void BuildCounter(CounterPoints& points) {
    Material* marble = Material::Create("Marble", Color::white());
    marble->setMainTexture(MarbleTexture());
    Material* top = marble;
    Material* brass = Materials::Gold();
    MeshRenderer* body =
        Shape(PrimitiveType::Cube, "Counter", {0, 0.45f, kCounterZ}, {3.8f, 0.9f, 0.7f}, marble);
    body->gameObject().AddComponent<BoxCollider>();
    MeshRenderer* slab = Shape(PrimitiveType::Cube, "Counter Top", {0, 0.93f, kCounterZ - 0.05f},
                               {4.0f, 0.07f, 0.95f}, top);
    slab->gameObject().AddComponent<BoxCollider>();
    Shape(PrimitiveType::Cube, "Counter Trim", {0, 0.88f, kCounterZ + 0.43f}, {4.02f, 0.04f, 0.04f},
          brass);
    // Gold along both long edges of the slab: the near one frames the view of the counter.
    for (float z : {kCounterZ - 0.53f, kCounterZ + 0.43f})
        Shape(PrimitiveType::Cube, "Top Edge Trim", {0, kCounterTop - 0.01f, z},
              {4.04f, 0.035f, 0.05f}, brass);
    Shape(PrimitiveType::Cube, "Counter Kick", {0, 0.06f, kCounterZ + 0.36f}, {3.8f, 0.12f, 0.02f},
          brass);
    Material* panel = Material::Create("Counter Panel", Color::FromRGBA8(200, 30, 52));
    for (int i = 0; i < 4; ++i)
        Shape(PrimitiveType::Cube, "Counter Panel", {-1.35f + i * 0.9f, 0.45f, kCounterZ + 0.36f},
              {0.7f, 0.5f, 0.02f}, panel);

    BuildSpots(points);

    // The cash register shows the player's money in the world.
    Transform& till = GameObject::Create("Cash Register")->transform();
    // In the corner on the player's side, clear of the props' rows and the stand behind it.
    till.setPosition({1.74f, kCounterTop, kCounterZ - 0.37f});
    till.setEulerAngles({0, -30, 0});
    till.setLocalScale(Vector3::one() * 0.8f);
    Shape(PrimitiveType::Cube, "Till Body", {0, 0.12f, 0}, {0.46f, 0.24f, 0.36f},
          Material::Create("Till", Color::FromRGBA8(52, 96, 200)), &till);
    Shape(PrimitiveType::Cube, "Till Screen", {0, 0.33f, 0.06f}, {0.4f, 0.18f, 0.04f},
          Materials::Night(), &till, {-15, 0, 0});
    points.moneyText = WorldText("Money Display", "0", {0, 0.335f, 0.035f}, 0.1f,
                                 Color::FromRGBA8(120, 255, 150), &till);
    points.moneyText->transform().setLocalEulerAngles({-15, 0, 0});
    Shape(PrimitiveType::Sphere, "Bell", {1.1f, kCounterTop + 0.04f, kCounterZ - 0.38f},
          {0.14f, 0.09f, 0.14f}, brass);
}

}  // namespace

CounterPoints BuildCounterAndShop() {
    CounterPoints points;
    BuildCounter(points);
    ShopCorner shop = BuildShopCorner();
    points.shopkeeper = shop.shopkeeper;
    points.sellPos = shop.sellPos;
    points.shop = shop.shop;
    return points;
}
