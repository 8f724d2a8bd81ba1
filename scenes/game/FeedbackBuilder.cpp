/*
 * Builds everything the game shows when a visitor is admitted or refused, and hands it to one
 * DecisionFeedback component. The tick and the cross are described as line segments and painted
 * pixel by pixel into round badges, which serve both as floating symbols and as marks left on the
 * visitor. Bursts, the verdict word, coins and a crown are made beside them. The symbols, word,
 * coins and crown start hidden, and the component is activated only after all its fields are set.
 */
#include "scenes/game/FeedbackBuilder.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/Mathf.h"
#include "engine/render/ParticleEffects.h"
#include "engine/render/Texture.h"
#include "game/session/DecisionFeedback.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr int kSymbolPixels = 96;
constexpr int kCoins = 8;

// One stroke of a symbol, in badge coordinates: the centre is 0 and the edges are at -1 and 1.
struct Segment {
    Vector2 from, to;
};

const std::initializer_list<Segment> kTick{{{-0.42f, 0.02f}, {-0.12f, -0.32f}},
                                           {{-0.12f, -0.32f}, {0.46f, 0.36f}}};
const std::initializer_list<Segment> kCross{{{-0.36f, -0.36f}, {0.36f, 0.36f}},
                                            {{-0.36f, 0.36f}, {0.36f, -0.36f}}};

float DistanceTo(Vector2 p, const Segment& s) {
    Vector2 along = s.to - s.from;
    // The clamp holds the nearest point on the segment, which gives strokes round ends. For the
    // rising stroke of the cross and p = (1, 1), t is about 1.89 and becomes 1, so the distance is
    // taken from (0.36, 0.36), about 0.91. A segment of zero length would divide by zero.
    float t = Mathf::Clamp01(Vector2::Dot(p - s.from, along) / Vector2::Dot(along, along));
    return (p - (s.from + along * t)).magnitude();
}

// 1 inside a shape whose edge is `distance` away, fading over one pixel.
float Coverage(float distance) {
    // The badge is 2 units wide, so multiplying by 96 / 2 = 48 turns the distance into pixels. On
    // the edge the result is 0.5, half a pixel inside it is 1 and half a pixel outside it is 0.
    return Mathf::Clamp01(0.5f - distance * kSymbolPixels * 0.5f);
}

// Paints `color` over `under` with coverage `amount`.
Color Over(Color under, Color color, float amount) {
    float alpha = amount + under.a * (1.0f - amount);
    // Nothing on nothing: returning here avoids dividing by a zero alpha below.
    if (alpha <= 0.0f) return Color::clear();
    // The colour's weight is its share of the final alpha. With 0.5 over an opaque pixel it is
    // 0.5; over a clear one it is 0.5 / 0.5 = 1, so soft edges keep the pure colour without a dark
    // fringe.
    Color mixed = Color::Lerp(under, color, amount / alpha);
    return mixed.WithAlpha(alpha);
}

// A round badge: a disc of `fill` with a rim and the symbol drawn in `line`. With a clear fill
// it is a stamp's ring and symbol only, the mark left on a visitor.
Sprite* SymbolSprite(const char* name, std::initializer_list<Segment> symbol, Color fill,
                     Color line) {
    auto* texture = Texture2D::Create(kSymbolPixels, kSymbolPixels, name);
    for (int y = 0; y < kSymbolPixels; ++y) {
        for (int x = 0; x < kSymbolPixels; ++x) {
            // Adding 0.5 samples pixel centres, so x runs evenly from about -0.99 to 0.99.
            Vector2 p{(x + 0.5f) / kSymbolPixels * 2.0f - 1.0f,
                      (y + 0.5f) / kSymbolPixels * 2.0f - 1.0f};
            // Only a starting maximum: at 1.0 a pixel is far outside any stroke.
            float stroke = 1.0f;
            for (const Segment& segment : symbol)
                stroke = std::min(stroke, DistanceTo(p, segment));
            float r = p.magnitude();
            // Painted from back to front: the disc out to 0.96, the rim from 0.77 to 0.91, then
            // the symbol. A clear fill has alpha 0, so the disc vanishes and the other two remain.
            Color color = fill.WithAlpha(fill.a * Coverage(r - 0.96f));
            color = Over(color, line, Coverage(std::fabs(r - 0.84f) - 0.07f));
            color = Over(color, line, Coverage(stroke - 0.13f));
            texture->SetPixel(x, y, color);
        }
    }
    texture->Apply();
    return Sprite::Create(texture, name);
}

ParticleSystem* Burst(const char* name, Color color) {
    auto* particles = GameObject::Create(name)->AddComponent<ParticleSystem>();
    // The preset comes first so that the settings after it have the last word.
    ParticleEffects::Sparks(*particles);
    particles->playOnAwake = false;
    particles->bursts = {{0.0f, 44}};
    particles->startColor = color;
    particles->startColorAlt = Color::Lerp(color, Color::white(), 0.6f);
    particles->endColor = color.WithAlpha(0.0f);
    return particles;
}

DecalPainter* Mark(GameObject& owner, const char* name,
                   const std::initializer_list<Segment>& symbol, Color color) {
    auto* painter = owner.AddComponent<DecalPainter>();
    // The painter needs only the texture, so the sprite serves just as the way to draw it.
    painter->texture = SymbolSprite(name, symbol, Color::clear(), color)->texture;
    painter->size = 0.24f;
    painter->reach = 0.45f;
    return painter;
}

Transform* Symbol(const char* name, const std::initializer_list<Segment>& symbol, Color color) {
    MeshRenderer* picture =
        Picture(name, SymbolSprite(name, symbol, color, Color::white()), {}, 1.0f, nullptr);
    picture->gameObject().SetActive(false);
    return &picture->transform();
}

Text* VerdictWord(Transform& screen) {
    RectTransform* box = UiBox("Verdict", screen, {0.5f, 0.5f}, {0, 60}, {900, 110});
    Text* word = Label(*box, "", 88, palette::cream, TextAnchor::MiddleCenter, 6);
    word->wrap = false;
    box->gameObject().SetActive(false);
    return word;
}

std::vector<Ref<RectTransform>> Coins(Transform& screen) {
    std::vector<Ref<RectTransform>> coins;
    for (int i = 0; i < kCoins; ++i) {
        RectTransform* coin = UiBox("Coin", screen, {0, 0}, {}, {46, 46});
        // Not a raycast target, so a coin in flight does not catch clicks meant for what lies
        // under it.
        Card(*coin, palette::gold, 23, Color::FromRGBA8(170, 110, 20), 5)->raycastTarget = false;
        Label(*FullScreen("Sign", coin->transform()), "$", 30, Color::FromRGBA8(120, 70, 10),
              TextAnchor::MiddleCenter, 0);
        coin->gameObject().SetActive(false);
        coins.emplace_back(coin);
    }
    return coins;
}

// A gold crown of a band and five glowing points, with a strong sparkle of its own.
Transform* Crown() {
    GameObject* crown = GameObject::Create("VIP Crown");
    Material* gold = Glowing("Crown Gold", palette::gold, Color::FromRGBA8(150, 100, 10));
    Material* jewel = Glowing("Crown Jewel", palette::crimson, Color::FromRGBA8(120, 10, 30));
    Transform& root = crown->transform();
    Shape(PrimitiveType::Cylinder, "Band", {}, {0.34f, 0.06f, 0.34f}, gold, &root);
    for (int i = 0; i < 5; ++i) {
        // Five points at 72 degrees make a full circle. Point 1 stands at x = 0.15 * sin 72 =
        // 0.143 and z = 0.15 * cos 72 = 0.046, and is turned by the same 72 degrees.
        float angle = static_cast<float>(i) * 72.0f * Mathf::Deg2Rad;
        Vector3 at{std::sin(angle) * 0.15f, 0.1f, std::cos(angle) * 0.15f};
        Shape(PrimitiveType::Cube, "Point", at, {0.06f, 0.14f, 0.06f}, gold, &root,
              {0, i * 72.0f, 45});
        Shape(PrimitiveType::Sphere, "Tip", at + Vector3{0, 0.09f, 0}, {0.05f, 0.05f, 0.05f}, jewel,
              &root);
    }
    auto* sparkle = GameObject::Create("Crown Sparkle", &root)->AddComponent<ParticleSystem>();
    ParticleEffects::Sparkle(*sparkle);
    // These scale the values the preset has just set, so they must follow it.
    sparkle->rateOverTime *= 3.0f;
    sparkle->startSize = {sparkle->startSize.min * 1.6f, sparkle->startSize.max * 1.6f};
    // The sparkle is a child of the crown and is hidden and shown with it.
    crown->SetActive(false);
    return &root;
}

}  // namespace

void BuildDecisionFeedback(PlayerInteraction& hands, const GameScreen& ui) {
    GameObject* holder = GameObject::Create("Decision Feedback");
    holder->SetActive(false);  // wired first, so that it wakes up complete
    auto* feedback = holder->AddComponent<DecisionFeedback>();
    feedback->hands = &hands;
    // Both mark painters sit on the holder itself, while the bursts, symbols and crown are
    // separate objects without a parent, so switching the holder off does not hide them.
    feedback->admitted = {.mark = Mark(*holder, "Admitted Mark", kTick, palette::green),
                          .burst = Burst("Admitted Burst", palette::green),
                          .symbol = Symbol("Admitted Tick", kTick, palette::green),
                          .word = "ADMITTED"};
    feedback->refused = {.mark = Mark(*holder, "Refused Mark", kCross, palette::red),
                         .burst = Burst("Refused Burst", palette::red),
                         .symbol = Symbol("Refused Cross", kCross, palette::red),
                         .word = "REFUSED"};
    Transform& screen = *ui.feedbackLayer;
    feedback->verdictText = VerdictWord(screen);
    feedback->moneyTarget = ui.moneyIcon;
    feedback->coins = Coins(screen);
    feedback->vipCrown = Crown();
    holder->SetActive(true);
}
