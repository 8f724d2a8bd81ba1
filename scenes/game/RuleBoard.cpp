/*
 * Builds a framed sign from primitive shapes, its height growing with the number of rules, and
 * lays the rule pictures out in rows of four. Panel, frame, bulbs, title and slots hang directly
 * from the given spot, while the pictures hang from a separate object that also carries the rule
 * display. That object is switched off at the end, so the sign shows empty slots until it is
 * activated.
 */
#include "scenes/game/RuleBoard.h"

#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr int kColumns = 4;
constexpr float kTile = 0.62f;
constexpr float kGap = 0.12f;

}  // namespace

RuleBoard BuildRuleBoard(Transform& spot, const std::vector<RulePicture>& rules) {
    RuleBoard board;
    // Rounds up to whole rows: 5 rules give (5 + 3) / 4 = 2, and no rules give 0, which leaves a
    // sign with only its title.
    int rows = (static_cast<int>(rules.size()) + kColumns - 1) / kColumns;
    float width = kColumns * (kTile + kGap) + 0.3f;
    float height = rows * (kTile + kGap) + 0.75f;
    Material* frame = Metal("Marquee Gold", palette::gold, Color::FromRGBA8(50, 32, 0));
    Shape(PrimitiveType::Cube, "Marquee Panel", {0, 0, 0.06f}, {width, height, 0.1f},
          Material::Create("Marquee Panel", palette::night), &spot);
    for (float y : {-height * 0.5f, height * 0.5f})
        Shape(PrimitiveType::Cube, "Marquee Frame", {0, y, 0}, {width + 0.12f, 0.08f, 0.14f}, frame,
              &spot);
    for (float x : {-width * 0.5f, width * 0.5f})
        Shape(PrimitiveType::Cube, "Marquee Frame", {x, 0, 0}, {0.08f, height + 0.12f, 0.14f},
              frame, &spot);
    Material* bulb = Glowing("Marquee Bulbs", Color::FromRGBA8(255, 236, 170), Color::clear());
    // Ten steps need eleven bulbs, so that both ends of each edge get one.
    for (int i = 0; i <= 10; ++i) {
        float x = -width * 0.5f + width * i / 10.0f;
        Shape(PrimitiveType::Sphere, "Bulb", {x, height * 0.5f + 0.02f, -0.08f},
              {0.07f, 0.07f, 0.07f}, bulb, &spot);
        Shape(PrimitiveType::Sphere, "Bulb", {x, -height * 0.5f - 0.02f, -0.08f},
              {0.07f, 0.07f, 0.07f}, bulb, &spot);
    }
    TextMesh* title = WorldText("Marquee Title", "HOUSE RULES", {0, height * 0.5f - 0.3f, -0.02f},
                                0.26f, palette::gold, &spot);
    title->outlineColor = palette::crimson;

    Material* slot = Material::Create("Rule Slot", palette::navy);
    // Middle of the first column. Tiles are 0.74 apart, so the four columns stand at -1.11, -0.37,
    // 0.37 and 1.11, centred on the sign.
    float left = -(kColumns - 1) * (kTile + kGap) * 0.5f;
    // The upper 0.62 is kept for the title; half a tile more leads to the middle of the first row.
    float top = height * 0.5f - 0.62f - kTile * 0.5f;
    GameObject* tiles = GameObject::Create("Rule Tiles", &spot);
    for (size_t i = 0; i < rules.size(); ++i) {
        int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        Vector3 at{left + column * (kTile + kGap), top - row * (kTile + kGap), -0.02f};
        // The slot lies 0.03 behind its picture, so the two do not share a plane.
        Shape(PrimitiveType::Cube, "Rule Slot", at + Vector3{0, 0, 0.03f}, {kTile, kTile, 0.02f},
              slot, &spot);
        board.pictures.push_back(
            Picture("Rule Picture", rules[i].plain, at, kTile * 0.92f, &tiles->transform()));
    }
    board.display = tiles->AddComponent<RandomRuleDisplay>();
    tiles->SetActive(false);
    return board;
}
