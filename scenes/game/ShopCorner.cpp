/*
 * Puts the shop together from primitive shapes, texts, colliders and particle systems, and
 * connects its buttons to one ShopManager. BuildShopCorner makes the stand and the shopkeeper
 * under one turned transform, then the manager, and last the racks and page buttons, whose press
 * handlers need the manager to exist. A press goes from a ShopButton through OnButtonPress to a
 * ShopManager method, with the rack's index bound in for purchases. WireSale stands apart: it
 * fills the sale fields of a PlayerInteraction and accepts a null sell point.
 */
#include "scenes/game/ShopCorner.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleEffects.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/Shopkeeper.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

// The loop in BuildShopCorner and the place of the right page button both follow this count, so
// with more racks the row grows towards -x and that button moves with it.
constexpr int kRackCount = 4;
constexpr float kRackSpacing = 1.05f;
// The racks stand along the back of the walk and face the counter: the player looks at them
// towards -z, so the first rack, leftmost as he sees them, is the one furthest along +x.
constexpr Vector3 kRacksAt{-1.5f, 0.0f, -5.3f};
// Rack i stands at 1.55 - 1.05 * i in the row's own space: 1.55, 0.5, -0.55 and -1.6. The row's
// middle is then close to zero; another count or spacing needs a new start to keep it there.
constexpr float kFirstRackX = 1.55f;
constexpr Vector3 kHangAt{0.0f, 1.12f, 0.0f};
constexpr Vector3 kBuyButtonAt{0.0f, 0.5f, 0.28f};

// What differs between one button and another. The size is the width of the cap, from which the
// base and the box are scaled; the name goes to the holder and to the cap's material alike.
struct ButtonLook {
    const char* name;
    Vector3 position;
    float size;
    Color color;
    Color glow;
};

// A round cap on a dark base inside a holder at scale 1, which pulses; aimed at through the
// holder's box.
ShopButton* BuildShopButton(Transform& parent, const ButtonLook& look) {
    // The quarter turn about x lays the button's y axis along the parent's +z, so a larger y below
    // means nearer to the player: the cap at 0.03 sits in front of the base at -0.02.
    Transform& holder = ChildAt(look.name, parent, look.position, {90, 0, 0});
    // The box is slightly wider than the base, 1.3 against 1.25 times the size, so it covers the
    // rim too. A buy button of size 0.16 gets a box 0.208 wide.
    holder.gameObject().AddComponent<BoxCollider>()->setSize(
        {look.size * 1.3f, 0.12f, look.size * 1.3f});
    Shape(PrimitiveType::Cylinder, "Base", {0, -0.02f, 0},
          {look.size * 1.25f, 0.05f, look.size * 1.25f}, Materials::Night(), &holder);
    MeshRenderer* cap =
        Shape(PrimitiveType::Cylinder, "Cap", {0, 0.03f, 0}, {look.size, 0.05f, look.size},
              Glowing(look.name, look.color, look.glow), &holder);
    auto* button = holder.gameObject().AddComponent<ShopButton>();
    button->buttonObj = &holder;
    button->face = cap;
    button->availableColor = look.color;
    button->outline = holder.gameObject().AddComponent<Outline>();
    return button;
}

// Binds a button to a manager method without arguments; BuildRack writes its own handler because
// its call carries an index. The handler holds a Ref and tests it at each press, so a press does
// nothing once the Ref is empty.
void WireButton(ShopButton& button, ShopManager& shop, void (ShopManager::*press)()) {
    Ref<ShopManager> owner(shop);
    button.OnButtonPress.Add(
        [owner, press] {
            if (owner) (owner.get()->*press)();
        },
        owner);
}

// The parts are placed from an origin on the floor. The bar is a cylinder, upright by default, and
// needs the 90 degrees about z to lie across the poles at x -0.35 and 0.35.
void BuildRackFrame(Transform& rack) {
    Add(rack, {
                  {.name = "Rack Pole",
                   .shape = PrimitiveType::Cylinder,
                   .position = {-0.35f, 0.8f, 0},
                   .size = {0.04f, 0.8f, 0.04f},
                   .material = Materials::Gold()},
                  {.name = "Rack Pole",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0.35f, 0.8f, 0},
                   .size = {0.04f, 0.8f, 0.04f},
                   .material = Materials::Gold()},
                  {.name = "Rack Bar",
                   .shape = PrimitiveType::Cylinder,
                   .position = {0, 1.58f, 0},
                   .size = {0.035f, 0.37f, 0.035f},
                   .euler = {0, 0, 90},
                   .material = Materials::Gold()},
                  {.name = "Rack Base",
                   .position = {0, 0.04f, 0},
                   .size = {0.9f, 0.08f, 0.45f},
                   .material = Materials::Night()},
                  {.name = "Price Tag",
                   .position = {0, 1.82f, 0.02f},
                   .size = {0.5f, 0.2f, 0.03f},
                   .material = Materials::Cream()},
              });
}

// A rack with its price tag, the point its item stands at and its buy button.
ItemRack BuildRack(Transform& parent, int index, ShopManager& shop) {
    Transform& rack = ChildAt("Shop Rack", parent, {kFirstRackX - index * kRackSpacing, 0, 0});
    BuildRackFrame(rack);
    ItemRack shelf;
    // The tag's front face is at z 0.035 (0.02 plus half of 0.03), so text at 0.04 lies just clear
    // of it. The half turn makes the text readable from +z, where the player stands.
    shelf.priceText = WorldText("Price", "", {0, 1.82f, 0.04f}, 0.12f, palette::ink, &rack);
    shelf.priceText->transform().setLocalEulerAngles({0, 180, 0});
    shelf.spanwPoint = &ChildAt("Item Point", rack, kHangAt, {0, 180, 0});
    ShopButton* buy = BuildShopButton(
        rack, {"Buy Button", kBuyButtonAt, 0.16f, palette::green, Color::FromRGBA8(0, 40, 10)});
    WorldText("Buy", "BUY", kBuyButtonAt + Vector3{0, 0, 0.07f}, 0.07f, palette::cream, &rack)
        ->transform()
        .setLocalEulerAngles({0, 180, 0});
    // The index is copied into the handler. BuildShopCorner appends the racks in index order, so
    // it equals the rack's place in ItemRacks; building them in another order would break that
    // match.
    Ref<ShopManager> owner(shop);
    buy->OnButtonPress.Add(
        [owner, index] {
            if (owner) owner->ItemBuyButton(index);
        },
        owner);
    shelf.buyButton = buy;
    return shelf;
}

// The page buttons at the two ends of the row, each with its arrow.
void BuildPageButtons(Transform& racks, ShopManager& shop) {
    struct Page {
        const char* name;
        float x;
        const char* arrow;
        void (ShopManager::*press)();
    };
    // Left and right are the player's, so the left button takes the +x end, at 1.55 + 0.75 = 2.3.
    // The right one stands equally far past the last rack, at -1.6 - 0.75 = -2.35.
    const float end = kFirstRackX + 0.75f;
    const Page pages[] = {{"Left Button", end, "<", &ShopManager::LeftButton},
                          {"Right Button", kFirstRackX - (kRackCount - 1) * kRackSpacing - 0.75f,
                           ">", &ShopManager::RightButton}};
    for (const Page& page : pages) {
        Transform& post = ChildAt("Page Post", racks, {page.x, 0, 0});
        Shape(PrimitiveType::Cylinder, "Post", {0, 0.45f, 0}, {0.06f, 0.45f, 0.06f},
              Materials::Gold(), &post);
        ShopButton* button = BuildShopButton(
            post, {page.name, {0, 0.95f, 0}, 0.2f, palette::gold, Color::FromRGBA8(60, 40, 0)});
        WorldText("Arrow", page.arrow, {0, 0.95f, 0.1f}, 0.16f, palette::navy, &post)
            ->transform()
            .setLocalEulerAngles({0, 180, 0});
        WireButton(*button, shop, page.press);
    }
}

// A round-bodied gentleman in a crimson waistcoat, bow tie and top hat.
Transform* BuildShopkeeper(Transform& parent) {
    Transform& keeper = ChildAt("Shopkeeper", parent, {0, 0, -0.55f});
    // One box from the floor to 2.1 stands in for the whole figure, hat included; the shapes added
    // below get no colliders here.
    auto* body = keeper.gameObject().AddComponent<BoxCollider>();
    body->setCenter({0, 1.05f, 0});
    body->setSize({0.55f, 2.1f, 0.45f});
    Material* skin = Material::Create("Keeper Skin", Color::FromRGBA8(196, 138, 100));
    Add(keeper, {
                    {.name = "Body",
                     .shape = PrimitiveType::Capsule,
                     .position = {0, 1.05f, 0},
                     .size = {0.5f, 0.42f, 0.36f},
                     .material = Material::Create("Waistcoat", palette::crimson)},
                    {.name = "Shirt Front",
                     .position = {0, 1.2f, 0.17f},
                     .size = {0.14f, 0.3f, 0.02f},
                     .material = Materials::Cream()},
                    {.name = "Bow Tie",
                     .position = {0, 1.38f, 0.19f},
                     .size = {0.16f, 0.06f, 0.03f},
                     .material = Materials::Gold()},
                    {.name = "Head",
                     .shape = PrimitiveType::Sphere,
                     .position = {0, 1.68f, 0},
                     .size = {0.36f, 0.38f, 0.36f},
                     .material = skin},
                    {.name = "Moustache",
                     .position = {0, 1.62f, 0.17f},
                     .size = {0.16f, 0.03f, 0.03f},
                     .material = Materials::Ink()},
                    {.name = "Hat Brim",
                     .shape = PrimitiveType::Cylinder,
                     .position = {0, 1.86f, 0},
                     .size = {0.42f, 0.01f, 0.42f},
                     .material = Materials::Ink()},
                    {.name = "Hat",
                     .shape = PrimitiveType::Cylinder,
                     .position = {0, 1.98f, 0},
                     .size = {0.26f, 0.12f, 0.26f},
                     .material = Materials::Ink()},
                });
    // Each pass adds one eye and its pupil, whose centre lies 0.025 further forward so that it
    // shows on the white.
    for (float side : {-0.07f, 0.07f})
        Add(keeper, {
                        {.name = "Eye",
                         .shape = PrimitiveType::Sphere,
                         .position = {side, 1.72f, 0.15f},
                         .size = {0.08f, 0.09f, 0.05f},
                         .material = Materials::Cream()},
                        {.name = "Pupil",
                         .shape = PrimitiveType::Sphere,
                         .position = {side, 1.72f, 0.175f},
                         .size = {0.04f, 0.045f, 0.02f},
                         .material = Materials::Ink()},
                    });
    auto* man = keeper.gameObject().AddComponent<Shopkeeper>();
    man->outline = keeper.gameObject().AddComponent<Outline>();
    return &keeper;
}

// Only the stand itself gets a collider here, not its top or the sign. The sign's front face is at
// z -0.87, so its word at -0.86 floats 0.01 in front.
void BuildStand(Transform& corner) {
    Shape(PrimitiveType::Cube, "Shop Stand", {0, 0.5f, 0}, {1.2f, 1.0f, 0.5f},
          Material::Create("Stand", Color::FromRGBA8(120, 70, 40)), &corner)
        ->gameObject()
        .AddComponent<BoxCollider>();
    Shape(PrimitiveType::Cube, "Stand Top", {0, 1.02f, 0}, {1.3f, 0.05f, 0.6f}, Materials::Gold(),
          &corner);
    Shape(PrimitiveType::Cube, "Shop Sign", {0, 2.55f, -0.9f}, {1.3f, 0.34f, 0.06f},
          Materials::Night(), &corner);
    WorldText("Shop Word", "SHOP", {0, 2.55f, -0.86f}, 0.24f, palette::gold, &corner)
        ->transform()
        .setLocalEulerAngles({0, 180, 0});
}

// ItemRacks is left untouched here: each rack needs the manager for its handler, so
// BuildShopCorner adds them afterwards.
ShopManager* BuildShopManager() {
    GameObject* holder = GameObject::Create("Shop");
    auto* shop = holder->AddComponent<ShopManager>();
    shop->itemPaths = ShopCatalogue::Load();
    shop->affordableColor = palette::ink;
    shop->unaffordableColor = palette::red;
    shop->buySound = LoadClip("sounds/game/shop_buy");
    auto* cash =
        GameObject::Create("Cash Blast", &holder->transform())->AddComponent<ParticleSystem>();
    ParticleEffects::Cash(*cash);
    // Set after the preset, so it holds whatever the preset wrote. The burst then waits to be
    // played instead of going off at the start.
    cash->playOnAwake = false;
    shop->cashBlastParticle = cash;
    return shop;
}

}  // namespace

ShopCorner BuildShopCorner() {
    ShopCorner built;
    Transform& corner = GameObject::Create("Shop Corner")->transform();
    corner.setPosition({-3.1f, 0, -2.9f});
    corner.setEulerAngles({0, 90, 0});
    BuildStand(corner);
    built.shopkeeper = BuildShopkeeper(corner);
    // Just above the stand's gold top, which ends at 1.045, and on the keeper's side of its
    // middle.
    built.sellPos = &ChildAt("Sell Point", corner, {0, 1.2f, -0.2f});

    built.shop = BuildShopManager();
    // The racks get a root of their own, because under the corner they would take on its quarter
    // turn.
    Transform& racks = GameObject::Create("Shop Racks")->transform();
    racks.setPosition(kRacksAt);
    for (int i = 0; i < kRackCount; ++i)
        built.shop->ItemRacks.push_back(BuildRack(racks, i, *built.shop));
    BuildPageButtons(racks, *built.shop);
    return built;
}

void WireSale(PlayerInteraction& hands, Transform& camera, Transform* sellPos) {
    // As a child of the camera the tag keeps its place in view, low and to the right, however the
    // player turns.
    Transform& tag = ChildAt("Price Tag", camera, {0.17f, -0.1f, 0.55f});
    // From the camera outwards come the text at -0.001, the plate and the border. The border is
    // 0.01 larger each way and set further back, so only a thin gold rim of 0.005 shows around the
    // plate.
    Shape(PrimitiveType::Cube, "Tag Plate", {0, 0, 0.005f}, {0.15f, 0.06f, 0.006f},
          Materials::Cream(), &tag);
    Shape(PrimitiveType::Cube, "Tag Border", {0, 0, 0.008f}, {0.16f, 0.07f, 0.004f},
          Materials::Gold(), &tag);
    hands.priceText = WorldText("Price", "", {0, 0, -0.001f}, 0.035f, palette::green, &tag);
    // Hidden until something activates priceBg, which is this same object, so the plate, border
    // and text appear together.
    tag.gameObject().SetActive(false);
    hands.priceBg = &tag.gameObject();
    // Without a sell point there is nowhere to put the coins, so cashParticle is left as it was;
    // the tag and the sound are still set up.
    if (sellPos != nullptr) {
        auto* cash = GameObject::Create("Sale Cash", sellPos)->AddComponent<ParticleSystem>();
        ParticleEffects::Cash(*cash);
        cash->playOnAwake = false;
        hands.cashParticle = cash;
    }
    hands.sellSound = LoadClip("sounds/game/sell_coins");
}
