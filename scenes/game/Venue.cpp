/*
 * Builds the casino front and its street from primitive shapes at fixed world positions, and
 * returns the two transforms that other builders need. BuildVenue sets the evening light and then
 * calls one builder for each part of the scene. The facade must come before the sign glow, because
 * BuildFacade creates the door transform whose position BuildSignGlow reads. Parts that should
 * glow in step share one material, which Pulse animates with an endless tween.
 */
#include "scenes/game/Venue.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/LightingPreset.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tween.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

// The wall's middle plane. The wall is 0.6 thick, so its street side is at z 6.9, and things
// mounted on it subtract a little more than 0.3 from this value.
constexpr float kFacadeZ = 7.2f;
constexpr float kDoorX = 2.8f;
constexpr float kDoorWidth = 1.9f;

// A soft dark blot on the ground under `object`, so it stands on the floor.
void GroundShadow(MeshRenderer& object, float radius) {
    object.gameObject().AddComponent<BlobShadow>()->radius = radius;
}

// A slow glow that breathes, as neon does.
void Pulse(Material* material, Color low, Color high, float seconds) {
    // The starting colour is written first because the tween reads its start from the material and
    // runs from there to the high one. The time covers one direction, so 2.6 seconds make a full
    // breath of 5.2. An endless tween can outlast its material, hence the test of the Ref in both
    // callbacks.
    material->SetColor(Material::kEmission, low);
    Ref<Material> target(material);
    Tween::To([target] { return target ? target->GetColor(Material::kEmission) : Color::clear(); },
              [target](Color value) {
                  if (target) target->SetColor(Material::kEmission, value);
              },
              high, seconds, target)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine);
}

void BuildGround() {
    MeshRenderer* ground = Shape(PrimitiveType::Cube, "Sidewalk", {0, -0.5f, 2.0f}, {30, 1.0f, 22},
                                 Material::Create("Paving", Color::FromRGBA8(86, 82, 108)));
    ground->gameObject().AddComponent<BoxCollider>();
    Shape(PrimitiveType::Cube, "Street", {0, 0.005f, 17.0f}, {60, 0.01f, 8},
          Material::Create("Asphalt", Color::FromRGBA8(40, 44, 70)));
    Material* stripe = Glowing("Road Paint", Color::FromRGBA8(230, 220, 170), Color::clear());
    // Thirteen dashes from x -24 to 24, each 2 long in a step of 4, so gaps and dashes are equal.
    // At y 0.02 they lie above the street's surface at 0.01, which keeps the two from flickering.
    for (int i = -6; i <= 6; ++i)
        Shape(PrimitiveType::Cube, "Lane Mark", {i * 4.0f, 0.02f, 17.0f}, {2.0f, 0.01f, 0.18f},
              stripe);
    Shape(PrimitiveType::Cube, "Curb", {0, 0.08f, 12.9f}, {60, 0.16f, 0.3f},
          Material::Create("Curb", Color::FromRGBA8(130, 126, 150)));
}

void BuildFacade(VenuePoints& points) {
    Material* wall = Material::Create("Facade", Color::FromRGBA8(56, 44, 92));
    Material* trim = Metal("Facade Trim", palette::gold, Color::FromRGBA8(40, 26, 0));
    // The wall runs from x -9 to 9 with a gap for the door. The gap goes from 1.85 to 3.75, which
    // leaves 10.85 on the left and 5.25 on the right; each piece is centred at its own half width.
    // The lintel fills the gap from y 2.9 up to the wall's top at 6.
    float left = kDoorX - kDoorWidth * 0.5f, right = kDoorX + kDoorWidth * 0.5f;
    float leftWidth = left + 9.0f, rightWidth = 9.0f - right;
    Shape(PrimitiveType::Cube, "Facade Left", {-9.0f + leftWidth * 0.5f, 3.0f, kFacadeZ},
          {leftWidth, 6, 0.6f}, wall);
    Shape(PrimitiveType::Cube, "Facade Right", {right + rightWidth * 0.5f, 3.0f, kFacadeZ},
          {rightWidth, 6, 0.6f}, wall);
    Shape(PrimitiveType::Cube, "Facade Lintel", {kDoorX, 4.45f, kFacadeZ}, {kDoorWidth, 3.1f, 0.6f},
          wall);
    Shape(PrimitiveType::Cube, "Cornice", {0, 6.05f, kFacadeZ - 0.2f}, {18.2f, 0.25f, 0.9f}, trim);
    Shape(PrimitiveType::Cube, "Plinth", {0, 0.15f, kFacadeZ - 0.32f}, {18.0f, 0.3f, 0.1f}, trim);

    Material* window = Glowing("Window", Color::FromRGBA8(255, 196, 120), Color::clear());
    // The four windows share this material, so one tween makes them all breathe together.
    Pulse(window, Color::clear(), Color::FromRGBA8(30, 16, 0), 2.6f);
    for (float x : {-7.2f, -5.0f, 5.2f, 7.4f})
        Shape(PrimitiveType::Quad, "Window", {x, 3.9f, kFacadeZ - 0.31f}, {1.2f, 1.4f, 1}, window);
    Material* awning = Material::Create("Awning", palette::crimson);
    // The same x values as the windows above; change both lists together, or the awnings will no
    // longer hang over their windows.
    for (float x : {-7.2f, -5.0f, 5.2f, 7.4f})
        Shape(PrimitiveType::Cube, "Awning", {x, 4.75f, kFacadeZ - 0.55f}, {1.5f, 0.12f, 0.6f},
              awning, nullptr, {-18, 0, 0});

    // Inside, behind the glass: a warm glow so the open door reads as a way in.
    Shape(PrimitiveType::Cube, "Lobby", {kDoorX, 1.5f, kFacadeZ + 1.6f}, {kDoorWidth, 3, 0.1f},
          Glowing("Lobby Light", Color::FromRGBA8(255, 170, 90), Color::clear()));
    // The origin is on the floor in the middle of the opening, just in front of the wall, and the
    // frame, leaves, sign and bulbs are placed from it. Moving the door alone leaves the gap in
    // the wall behind.
    Transform& door = GameObject::Create("Casino Door")->transform();
    door.setPosition({kDoorX, 0.0f, kFacadeZ - 0.35f});
    Shape(PrimitiveType::Cube, "Frame Left", {-1.0f, 1.45f, 0}, {0.18f, 2.9f, 0.22f}, trim, &door);
    Shape(PrimitiveType::Cube, "Frame Right", {1.0f, 1.45f, 0}, {0.18f, 2.9f, 0.22f}, trim, &door);
    Shape(PrimitiveType::Cube, "Frame Top", {0, 2.95f, 0}, {2.18f, 0.18f, 0.22f}, trim, &door);
    Material* glass = Material::Create("Dark Glass", Color(0.06f, 0.08f, 0.22f, 0.55f));
    // The glass has an alpha of 0.55, so it goes in the transparent queue to be blended over what
    // is already drawn behind it.
    glass->renderQueue = Material::kTransparentQueue;
    // The leaves are thin in x and long in z, so they stand open along the sides of the way in,
    // turned 20 degrees in opposite directions.
    Shape(PrimitiveType::Cube, "Door Leaf Left", {-0.86f, 1.4f, 0.25f}, {0.1f, 2.7f, 0.9f}, glass,
          &door, {0, -20, 0});
    Shape(PrimitiveType::Cube, "Door Leaf Right", {0.86f, 1.4f, 0.25f}, {0.1f, 2.7f, 0.9f}, glass,
          &door, {0, 20, 0});

    Shape(PrimitiveType::Cube, "Sign Board", {0, 3.75f, -0.1f}, {3.2f, 0.95f, 0.14f},
          Material::Create("Sign Board", palette::night), &door);
    Material* neon = Glowing("Neon", Color::FromRGBA8(255, 110, 80), Color::clear());
    Pulse(neon, Color::FromRGBA8(30, 4, 0), Color::FromRGBA8(120, 40, 10), 1.4f);
    Shape(PrimitiveType::Cube, "Neon Top", {0, 4.18f, -0.18f}, {3.1f, 0.05f, 0.04f}, neon, &door);
    Shape(PrimitiveType::Cube, "Neon Bottom", {0, 3.32f, -0.18f}, {3.1f, 0.05f, 0.04f}, neon,
          &door);
    TextMesh* sign = WorldText("Sign", "CASINO", {0, 3.75f, -0.2f}, 0.62f,
                               Color::FromRGBA8(255, 216, 112), &door);
    sign->outlineColor = palette::crimson;
    sign->outlineWidth = 0.09f;
    Material* bulb = Glowing("Marquee Bulb", Color::FromRGBA8(255, 236, 170), Color::clear());
    Pulse(bulb, Color::clear(), Color::FromRGBA8(60, 40, 0), 0.7f);
    // Nine bulbs, 0.375 apart, span x -1.5 to 1.5, just inside the ends of the sign board, which
    // is 3.2 wide.
    for (int i = 0; i < 9; ++i)
        Shape(PrimitiveType::Sphere, "Bulb", {-1.5f + i * 0.375f, 4.4f, -0.18f},
              {0.09f, 0.09f, 0.09f}, bulb, &door);
    points.door = &door;

    // An empty transform without a parent, 0.1 in front of the wall, so it doesn't follow the
    // door.
    Transform& board = GameObject::Create("Marquee Spot")->transform();
    board.setPosition({-2.3f, 2.55f, kFacadeZ - 0.4f});
    points.boardSpot = &board;
}

Material* Brass() {
    static const char* name = "Post Brass";
    return Metal(name, palette::gold, Color::FromRGBA8(34, 22, 0));
}

// The parts are placed from the base, the point where the post meets the ground. The caller passes
// the brass in, so the posts of both rows share one material.
void Post(Material* brass, Vector3 base) {
    MeshRenderer* post = Shape(PrimitiveType::Cylinder, "Post", base + Vector3{0, 0.45f, 0},
                               {0.07f, 0.45f, 0.07f}, brass);
    GroundShadow(*post, 0.22f);
    Shape(PrimitiveType::Sphere, "Post Top", base + Vector3{0, 0.95f, 0}, {0.13f, 0.13f, 0.13f},
          brass);
    Shape(PrimitiveType::Cylinder, "Post Foot", base + Vector3{0, 0.02f, 0}, {0.26f, 0.02f, 0.26f},
          brass);
}

// A rope along z at one x, drawn as a line through 13 points. Half a sine wave is taken off the
// height: nothing at the ends and 0.2 in the middle, so it hangs from 0.93 down to 0.73. The ends
// meet the balls on top of the posts, so a change in post height must be matched here.
void Rope(float x, float fromZ, float toZ) {
    auto* rope = GameObject::Create("Velvet Rope")->AddComponent<LineRenderer>();
    rope->startWidth = rope->endWidth = 0.055f;
    rope->startColor = Color::FromRGBA8(170, 16, 40);
    rope->endColor = Color::FromRGBA8(224, 40, 72);
    std::vector<Vector3> points;
    Vector3 a{x, 0.93f, fromZ}, b{x, 0.93f, toZ};
    for (int k = 0; k <= 12; ++k) {
        float u = k / 12.0f;
        Vector3 p = Vector3::LerpUnclamped(a, b, u);
        p.y -= std::sin(u * 3.14159f) * 0.2f;
        points.push_back(p);
    }
    rope->SetPositions(points);
}

void BuildCarpet() {
    Shape(PrimitiveType::Cube, "Red Carpet", {0.3f, 0.02f, 3.3f}, {1.7f, 0.03f, 7.6f},
          Material::Create("Carpet", palette::crimson));
    Material* hem = Metal("Carpet Hem", palette::gold, Color::FromRGBA8(20, 12, 0));
    // The carpet is 1.7 wide around x 0.3, so its edges are at -0.55 and 1.15, and each hem is
    // centred on one. The posts below stand 0.2 further out.
    for (float x : {-0.55f, 1.15f})
        Shape(PrimitiveType::Cube, "Carpet Hem", {x, 0.025f, 3.3f}, {0.06f, 0.03f, 7.6f}, hem);
    Material* brass = Brass();
    for (float x : {-0.75f, 1.35f}) {
        for (float z : {-1.0f, 0.9f, 2.8f})
            Post(brass, {x, 0.03f, z});
        // Each rope must start and end at the z of neighbouring posts in the list above; three
        // posts a side take two ropes.
        Rope(x, -1.0f, 0.9f);
        Rope(x, 0.9f, 2.8f);
    }
}

void Lamp(Vector3 base) {
    Material* iron = Material::Create("Lamp Iron", Color::FromRGBA8(34, 34, 52));
    MeshRenderer* post = Shape(PrimitiveType::Cylinder, "Lamp Post", base + Vector3{0, 1.8f, 0},
                               {0.1f, 1.8f, 0.1f}, iron);
    GroundShadow(*post, 0.35f);
    Shape(PrimitiveType::Cube, "Lamp Head", base + Vector3{0, 3.7f, 0}, {0.36f, 0.42f, 0.36f},
          iron);
    Shape(PrimitiveType::Sphere, "Lamp Glow", base + Vector3{0, 3.68f, 0}, {0.3f, 0.34f, 0.3f},
          Glowing("Lamp Glass", Color::FromRGBA8(255, 222, 150), Color::clear()));
}

void Planter(Vector3 base) {
    MeshRenderer* pot =
        Shape(PrimitiveType::Cylinder, "Planter", base + Vector3{0, 0.3f, 0}, {0.55f, 0.3f, 0.55f},
              Metal("Planter Gold", palette::gold, Color::FromRGBA8(20, 12, 0)));
    GroundShadow(*pot, 0.5f);
    Material* leaves = Material::Create("Leaves", Color::FromRGBA8(40, 120, 74));
    Shape(PrimitiveType::Sphere, "Shrub", base + Vector3{0, 0.95f, 0}, {0.8f, 0.9f, 0.8f}, leaves);
    Shape(PrimitiveType::Sphere, "Shrub Top", base + Vector3{0, 1.45f, 0}, {0.5f, 0.55f, 0.5f},
          leaves);
}

// One block of the city: a dark mass with a grid of windows, some lit, on its face towards
// `facing` (the street).
void Block(Vector3 center, Vector3 size, float facing, Material* wall, Material* lit, int seed) {
    Transform& block = GameObject::Create("City Block")->transform();
    block.setPosition(center);
    block.setEulerAngles({0, facing, 0});
    Shape(PrimitiveType::Cube, "Block", {0, size.y * 0.5f, 0}, size, wall, &block);
    // About one column per 1.8 of width and one row per 2.2 of height above the lowest 1.5. A
    // block 7 wide and 9 high gets 3 of each. The minimum of 1 keeps a small block from having no
    // windows, and the column count, a divisor below, from being zero.
    int columns = std::max(1, static_cast<int>(size.x / 1.8f));
    int rows = std::max(1, static_cast<int>((size.y - 1.5f) / 2.2f));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
            if ((row * 7 + col * 3 + seed) % 5 < 3)
                Shape(PrimitiveType::Quad, "City Window",
                      {-size.x * 0.5f + (col + 0.5f) * size.x / columns, 1.8f + row * 2.2f,
                       -size.z * 0.5f - 0.02f},
                      {0.8f, 1.1f, 1}, lit, &block);
}

// Across the street and down both sides: blocks that step up into the fog, a skyline beyond.
void BuildSkyline() {
    Material* wall = Material::Create("City Wall", Color::FromRGBA8(38, 34, 70));
    Material* far = Material::Create("Far Skyline", Color::FromRGBA8(30, 28, 62));
    Material* lit = Glowing("City Window", Color::FromRGBA8(255, 200, 130), Color::clear());
    // Six blocks 5.4 wide in a step of 6 leave gaps of 0.6, and their heights repeat as 7, 9.5 and
    // 12.
    for (int i = 0; i < 6; ++i)
        Block({-15.0f + i * 6.0f, 0, 22.5f}, {5.4f, 7.0f + (i % 3) * 2.5f, 2}, 0, wall, lit, i);
    // The sign both mirrors the place and turns the block, so the windows on either side look
    // inwards. After the quarter turn a block's width runs along z.
    for (float side : {-1.0f, 1.0f}) {
        Block({side * 13.5f, 0, 4.0f}, {7.0f, 9.0f, 4.0f}, side * 90.0f, wall, lit, 2);
        Block({side * 14.5f, 0, 12.0f}, {6.0f, 13.0f, 4.0f}, side * 90.0f, wall, lit, 4);
    }
    for (int i = 0; i < 9; ++i) {
        // The remainder runs 0, 1, 2, 3 and starts again, which gives heights of 14, 18, 22 and
        // 26. These towers are plain shapes without windows.
        float height = 14.0f + static_cast<float>((i * 5) % 4) * 4.0f;
        Shape(PrimitiveType::Cube, "Skyline", {-32.0f + i * 8.0f, height * 0.5f, 32.0f},
              {6.5f, height, 3.0f}, far);
    }
}

// The sign's warm light spilling on the wall around it and on the carpet below: soft pools of
// glow, as a second light would cast, at no cost per pixel of lighting.
void BuildSignGlow(const Transform& door) {
    Sprite* glow = GlowSprite();
    // The offset repeats the sign's height within the door, and it can simply be added because the
    // door isn't turned or scaled. Move the sign and this must follow.
    Vector3 sign = door.position() + Vector3{0, 3.75f, 0};
    // This puts the glow at z 6.86, behind the sign board, whose back is at 6.82, and in front of
    // the wall at 6.9. Further back it would vanish into the wall.
    MeshRenderer* wash = Picture("Sign Wash", glow, sign + Vector3{0, 0, 0.01f}, 6.5f, nullptr);
    wash->material()->setColor(Color::FromRGBA8(255, 140, 70, 90));
    MeshRenderer* pool = Picture("Carpet Glow", glow, {1.4f, 0.05f, 5.6f}, 5.0f, nullptr);
    // Laid flat by the quarter turn, at y 0.05, just above the carpet's top at 0.035.
    pool->transform().setEulerAngles({90, 0, 0});
    pool->material()->setColor(Color::FromRGBA8(255, 150, 80, 70));
}

// Cream columns with gold capitals along the wall, framing the door, the board and the windows.
void BuildColumns() {
    Material* stone = Material::Create("Column", Color::FromRGBA8(226, 214, 196));
    Material* gold = Metal("Column Gold", palette::gold, Color::FromRGBA8(40, 26, 0));
    // The door frame reaches from x 1.71 to 3.89. The capitals, 0.5 wide, end at 1.6 on its left
    // and begin at 4.0 on its right, so they clear it.
    for (float x : {-8.6f, -4.2f, 1.35f, 4.25f, 6.3f, 8.6f}) {
        Vector3 base{x, 0, kFacadeZ - 0.4f};
        Shape(PrimitiveType::Cylinder, "Column", base + Vector3{0, 2.9f, 0}, {0.34f, 2.9f, 0.34f},
              stone);
        Shape(PrimitiveType::Cube, "Capital", base + Vector3{0, 5.8f, 0}, {0.5f, 0.16f, 0.5f},
              gold);
        Shape(PrimitiveType::Cube, "Base", base + Vector3{0, 0.1f, 0}, {0.5f, 0.2f, 0.5f}, gold);
    }
}

void BuildStreetLife() {
    for (float x : {-5.5f, 6.0f})
        Lamp({x, 0, 11.8f});
    // Flanking the door, close to the wall: the way in passes between them.
    Planter({1.2f, 0, 6.55f});
    Planter({4.4f, 0, 6.55f});
    Planter({-3.9f, 0, 6.55f});
    BuildSkyline();
    GameObject* glints = GameObject::Create("Door Glints");
    glints->transform().setPosition({kDoorX, 3.0f, kFacadeZ - 0.8f});
    ParticleEffects::Sparkle(*glints->AddComponent<ParticleSystem>());
}

}  // namespace

VenuePoints BuildVenue() {
    VenuePoints points;
    LightingPreset::Evening();
    BuildGround();
    BuildFacade(points);
    BuildColumns();
    // Reads the door that BuildFacade stored; before that call the pointer is still null.
    BuildSignGlow(*points.door);
    BuildCarpet();
    BuildStreetLife();
    return points;
}
