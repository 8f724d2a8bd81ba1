#include "scenes/game/CounterAndShop.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr float kCounterZ = -2.3f;
constexpr float kCounterTop = 0.965f;

void BuildCounter(CounterPoints& points) {
    Material* marble = Material::Create("Marble", Color::FromRGBA8(196, 182, 168));
    Material* top = Material::Create("Marble Top", Color::FromRGBA8(188, 176, 166));
    Material* brass = Metal("Counter Brass", palette::gold, Color::FromRGBA8(40, 26, 0));
    MeshRenderer* body =
        Shape(PrimitiveType::Cube, "Counter", {0, 0.45f, kCounterZ}, {3.8f, 0.9f, 0.7f}, marble);
    body->gameObject().AddComponent<BoxCollider>();
    MeshRenderer* slab = Shape(PrimitiveType::Cube, "Counter Top", {0, 0.93f, kCounterZ - 0.05f},
                               {4.0f, 0.07f, 0.95f}, top);
    slab->gameObject().AddComponent<BoxCollider>();
    Shape(PrimitiveType::Cube, "Counter Trim", {0, 0.88f, kCounterZ + 0.43f}, {4.02f, 0.04f, 0.04f},
          brass);
    Shape(PrimitiveType::Cube, "Counter Kick", {0, 0.06f, kCounterZ + 0.36f}, {3.8f, 0.12f, 0.02f},
          brass);
    Material* panel = Material::Create("Counter Panel", Color::FromRGBA8(200, 30, 52));
    for (int i = 0; i < 4; ++i)
        Shape(PrimitiveType::Cube, "Counter Panel", {-1.35f + i * 0.9f, 0.45f, kCounterZ + 0.36f},
              {0.7f, 0.5f, 0.02f}, panel);

    // Fixed, tidy spots for the tools and props, two rows along the slab.
    Transform& spots = GameObject::Create("Table Spots")->transform();
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 5; ++i) {
            Transform& spot = GameObject::Create("Spot", &spots)->transform();
            spot.setPosition(
                {-1.45f + i * 0.72f + row * 0.3f, kCounterTop, kCounterZ - 0.22f + row * 0.3f});
            points.table.emplace_back(&spot);
        }
    }

    // The cash register shows the player's money in the world.
    Transform& till = GameObject::Create("Cash Register")->transform();
    till.setPosition({1.6f, kCounterTop, kCounterZ - 0.25f});
    till.setEulerAngles({0, -20, 0});
    Shape(PrimitiveType::Cube, "Till Body", {0, 0.12f, 0}, {0.46f, 0.24f, 0.36f},
          Material::Create("Till", Color::FromRGBA8(52, 96, 200)), &till);
    Shape(PrimitiveType::Cube, "Till Screen", {0, 0.33f, 0.06f}, {0.4f, 0.18f, 0.04f},
          Material::Create("Till Screen", palette::night), &till, {-15, 0, 0});
    points.moneyText = WorldText("Money Display", "0", {0, 0.335f, 0.035f}, 0.1f,
                                 Color::FromRGBA8(120, 255, 150), &till);
    points.moneyText->transform().setLocalEulerAngles({-15, 0, 0});
    Shape(PrimitiveType::Sphere, "Bell", {-1.75f, kCounterTop + 0.04f, kCounterZ - 0.1f},
          {0.14f, 0.09f, 0.14f}, brass);
}

void Rack(Transform& parent, float x, int price) {
    Material* brass = Metal("Rack Brass", palette::gold, Color::FromRGBA8(30, 20, 0));
    Transform& rack = GameObject::Create("Shop Rack", &parent)->transform();
    rack.setLocalPosition({x, 0, 0});
    for (float side : {-0.35f, 0.35f})
        Shape(PrimitiveType::Cylinder, "Rack Pole", {side, 0.8f, 0}, {0.04f, 0.8f, 0.04f}, brass,
              &rack);
    Shape(PrimitiveType::Cylinder, "Rack Bar", {0, 1.58f, 0}, {0.035f, 0.37f, 0.035f}, brass, &rack,
          {0, 0, 90});
    Shape(PrimitiveType::Cube, "Rack Base", {0, 0.04f, 0}, {0.9f, 0.08f, 0.45f},
          Material::Create("Rack Base", palette::night), &rack);
    Shape(PrimitiveType::Cube, "Price Tag", {0, 1.82f, 0.02f}, {0.5f, 0.2f, 0.03f},
          Material::Create("Tag", palette::cream), &rack);
    WorldText("Price", "$" + std::to_string(price), {0, 1.82f, 0.04f}, 0.12f, palette::crimson,
              &rack)
        ->transform()
        .setLocalEulerAngles({0, 180, 0});
    Shape(PrimitiveType::Cylinder, "Buy Button Base", {0, 0.5f, 0.25f}, {0.2f, 0.05f, 0.2f},
          Material::Create("Button Base", palette::night), &rack, {90, 0, 0});
    Shape(PrimitiveType::Cylinder, "Buy Button", {0, 0.5f, 0.3f}, {0.16f, 0.05f, 0.16f},
          Glowing("Buy Green", palette::green, Color::FromRGBA8(0, 40, 10)), &rack, {90, 0, 0});
    WorldText("Buy", "BUY", {0, 0.5f, 0.36f}, 0.07f, palette::cream, &rack)
        ->transform()
        .setLocalEulerAngles({0, 180, 0});
}

Transform* BuildShopkeeper(Transform& parent) {
    Transform& keeper = GameObject::Create("Shopkeeper", &parent)->transform();
    keeper.setLocalPosition({0, 0, -0.55f});
    Material* vest = Material::Create("Waistcoat", palette::crimson);
    Material* shirt = Material::Create("Shirt", palette::cream);
    Material* skin = Material::Create("Keeper Skin", Color::FromRGBA8(196, 138, 100));
    Material* ink = Material::Create("Keeper Ink", palette::ink);
    Shape(PrimitiveType::Capsule, "Body", {0, 1.05f, 0}, {0.5f, 0.42f, 0.36f}, vest, &keeper);
    Shape(PrimitiveType::Cube, "Shirt Front", {0, 1.2f, 0.17f}, {0.14f, 0.3f, 0.02f}, shirt,
          &keeper);
    Shape(PrimitiveType::Cube, "Bow Tie", {0, 1.38f, 0.19f}, {0.16f, 0.06f, 0.03f},
          Metal("Bow", palette::gold, Color::FromRGBA8(30, 20, 0)), &keeper);
    Shape(PrimitiveType::Sphere, "Head", {0, 1.68f, 0}, {0.36f, 0.38f, 0.36f}, skin, &keeper);
    for (float side : {-0.07f, 0.07f}) {
        Shape(PrimitiveType::Sphere, "Eye", {side, 1.72f, 0.15f}, {0.08f, 0.09f, 0.05f}, shirt,
              &keeper);
        Shape(PrimitiveType::Sphere, "Pupil", {side, 1.72f, 0.175f}, {0.04f, 0.045f, 0.02f}, ink,
              &keeper);
    }
    Shape(PrimitiveType::Cube, "Moustache", {0, 1.62f, 0.17f}, {0.16f, 0.03f, 0.03f}, ink, &keeper);
    Shape(PrimitiveType::Cylinder, "Hat Brim", {0, 1.86f, 0}, {0.42f, 0.01f, 0.42f}, ink, &keeper);
    Shape(PrimitiveType::Cylinder, "Hat", {0, 1.98f, 0}, {0.26f, 0.12f, 0.26f}, ink, &keeper);
    return &keeper;
}

void BuildShop(CounterPoints& points) {
    Transform& corner = GameObject::Create("Shop Corner")->transform();
    corner.setPosition({-3.1f, 0, -2.9f});
    corner.setEulerAngles({0, 90, 0});
    Shape(PrimitiveType::Cube, "Shop Stand", {0, 0.5f, 0}, {1.2f, 1.0f, 0.5f},
          Material::Create("Stand", Color::FromRGBA8(120, 70, 40)), &corner);
    Shape(PrimitiveType::Cube, "Stand Top", {0, 1.02f, 0}, {1.3f, 0.05f, 0.6f},
          Metal("Stand Brass", palette::gold, Color::FromRGBA8(30, 20, 0)), &corner);
    Shape(PrimitiveType::Cube, "Shop Sign", {0, 2.55f, -0.9f}, {1.3f, 0.34f, 0.06f},
          Material::Create("Shop Sign", palette::night), &corner);
    WorldText("Shop Word", "SHOP", {0, 2.55f, -0.86f}, 0.24f, palette::gold, &corner)
        ->transform()
        .setLocalEulerAngles({0, 180, 0});
    points.shopkeeper = BuildShopkeeper(corner);
    Transform& sell = GameObject::Create("Sell Point", &corner)->transform();
    sell.setLocalPosition({0, 1.2f, -0.2f});
    points.sellPos = &sell;

    Transform& racks = GameObject::Create("Shop Racks")->transform();
    racks.setPosition({-3.9f, 0, -1.6f});
    racks.setEulerAngles({0, 90, 0});
    const int prices[] = {100, 250, 500, 1000};
    for (int i = 0; i < 4; ++i)
        Rack(racks, -1.6f + i * 1.05f, prices[i]);
}

}  // namespace

CounterPoints BuildCounterAndShop() {
    CounterPoints points;
    BuildCounter(points);
    BuildShop(points);
    return points;
}
