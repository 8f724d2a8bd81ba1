#include "game/session/DecisionFeedback.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/player/PlayerInteraction.h"
#include "game/session/GameManager.h"
#include "game/tools/Stamp.h"
#include "game/visitors/Visitor.h"

namespace {

constexpr float kSymbolLift = 0.35f;  // metres the tick or cross rises from the touch
constexpr float kSymbolSize = 0.45f;
constexpr float kWordRise = 70.0f;  // canvas units
constexpr float kCoinStagger = 0.06f;
constexpr float kChestHeight = 1.25f;  // above a visitor's feet
constexpr float kChestDepth = 0.2f;    // in front of their middle
constexpr float kTouchReach = 0.6f;
constexpr float kCrownHeight = 2.1f;  // above a visitor's feet: clear of the tallest hat

const engine::Color kAdmittedColor = engine::Color::FromRGBA8(70, 220, 110);
const engine::Color kRefusedColor = engine::Color::FromRGBA8(240, 70, 70);

void RequireWired(bool wired, const char* field) {
    if (!wired) engine::Log::Error("DecisionFeedback: '{}' is not set by the builder", field);
}

}  // namespace

void DecisionFeedback::Awake() {
    RequireWired(static_cast<bool>(hands), "hands");
    RequireWired(admitted.mark && refused.mark, "admitted.mark / refused.mark");
    RequireWired(admitted.symbol && refused.symbol, "admitted.symbol / refused.symbol");
    RequireWired(static_cast<bool>(verdictText), "verdictText");
    RequireWired(static_cast<bool>(moneyTarget), "moneyTarget");
}

void DecisionFeedback::Start() {
    money_ = GameManager::Money();
}

void DecisionFeedback::Update() {
    WatchDecision();
    WatchMoney();
    WatchVip();
}

// [SECTION] decisions

// A decision shows as the visitor in front turning stamped while a stamp is in hand: the stamp
// has just touched them, so its head is where the mark goes.
void DecisionFeedback::WatchDecision() {
    GameManager* game = GameManager::instance.get();
    Visitor* visitor = game != nullptr ? game->currentVisitor.get() : nullptr;
    if (visitor == nullptr || !visitor->stamped || decided_.get() == visitor) return;
    decided_ = visitor;
    Grabbable* held = hands ? hands->grabbedObject.get() : nullptr;
    auto* stamp = dynamic_cast<Stamp*>(held);
    if (stamp == nullptr) return;
    ShowVerdict(stamp->stampType, TouchPoint(stamp->transform().position(), *visitor), *visitor);
}

// Where the stamp touched: its head, while it is at the visitor's chest; the front of the chest
// when a slow frame has already carried the stamp back towards the hand.
engine::Vector3 DecisionFeedback::TouchPoint(engine::Vector3 stampHead, const Visitor& visitor) {
    const engine::Transform& body = visitor.transform();
    engine::Vector3 chest =
        body.position() + engine::Vector3{0, kChestHeight, 0} + body.forward() * kChestDepth;
    return (stampHead - chest).magnitude() <= kTouchReach ? stampHead : chest;
}

void DecisionFeedback::ShowVerdict(StampType type, engine::Vector3 point, Visitor& visitor) {
    bool green = type == StampType::Green;
    const VerdictLook& look = green ? admitted : refused;
    engine::Camera* eye = engine::Camera::main();
    engine::Vector3 from =
        eye != nullptr ? eye->transform().position() : point - visitor.transform().forward();
    engine::Vector3 into = (point - from).normalized();
    if (look.mark) look.mark->Paint(point, engine::Quaternion::LookRotation(into));
    if (look.burst) {
        look.burst->transform().setPosition(point - into * 0.1f);
        look.burst->Play();
    }
    if (look.symbol) PopSymbol(*look.symbol, point - into * 0.15f);
    FloatWord(look.word, green ? kAdmittedColor : kRefusedColor);
}

void DecisionFeedback::PopSymbol(engine::Transform& symbol, engine::Vector3 point) {
    symbol.gameObject().SetActive(true);
    symbol.setPosition(point);
    symbol.setLocalScale(engine::Vector3::one() * (kSymbolSize * 0.3f));
    engine::Tween::Scale(symbol, kSymbolSize, 0.25f).SetEase(engine::Ease::OutBack);
    engine::Tween::Move(symbol, point + engine::Vector3{0, kSymbolLift, 0}, kSymbolSeconds)
        .SetEase(engine::Ease::OutQuad);
    engine::Ref<engine::GameObject> object(symbol.gameObject());
    engine::Tween::DelayedCall(kSymbolSeconds, [object] {
        if (object) object->SetActive(false);
    });
}

void DecisionFeedback::FloatWord(const char* word, engine::Color color) {
    engine::Text* text = verdictText.get();
    if (text == nullptr) return;
    text->text = word;
    text->color = color;
    text->gameObject().SetActive(true);
    auto* rect = text->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    engine::Ref<engine::RectTransform> box(rect);
    engine::Ref<engine::Text> label(text);
    engine::Vector2 start{0, 190};  // above the visitor: clear of the face, the mark and the tick
    rect->anchoredPosition = start;
    engine::Tween::Float(
        0.0f, 1.0f, kWordSeconds,
        [box, label, start, color](float t) {
            if (!box || !label) return;
            box->anchoredPosition = start + engine::Vector2{0, kWordRise * t};
            // Holds for most of its time, then fades.
            label->color = color.WithAlpha(std::clamp((1.0f - t) * 3.0f, 0.0f, 1.0f));
            if (t >= 1.0f) label->gameObject().SetActive(false);
        },
        label);
}

// [SECTION] money and the VIP

void DecisionFeedback::WatchMoney() {
    int money = GameManager::Money();
    if (money > money_) FlyCoins();
    money_ = money;
}

// Coins leave the middle of the screen one after another and land on the money counter.
void DecisionFeedback::FlyCoins() {
    engine::RectTransform* target = moneyTarget.get();
    if (target == nullptr) return;
    engine::Vector2 landing = target->canvasRect().center();
    for (size_t i = 0; i < coins.size(); ++i) {
        engine::RectTransform* coin = coins[i].get();
        if (coin == nullptr) continue;
        engine::Canvas* canvas = coin->canvas();
        engine::Vector2 middle = canvas != nullptr ? canvas->size() * 0.5f : landing;
        engine::Vector2 spread{(static_cast<float>(i % 3) - 1.0f) * 60.0f,
                               (static_cast<float>(i / 3) - 1.0f) * 40.0f};
        coin->SetAnchors({0, 0}, {0, 0});
        coin->anchoredPosition = middle + spread;
        coin->gameObject().SetActive(false);
        engine::Ref<engine::RectTransform> ref(coin);
        engine::Vector2 from = middle + spread;
        engine::Tween::Float(
            0.0f, 1.0f, kCoinSeconds,
            [ref, from, landing](float t) {
                if (!ref) return;
                ref->gameObject().SetActive(t < 1.0f);
                // An arc: out and up first, then into the counter.
                engine::Vector2 straight = from + (landing - from) * t;
                ref->anchoredPosition = straight + engine::Vector2{0, 80.0f * t * (1.0f - t)};
            },
            ref)
            .SetDelay(kCoinStagger * static_cast<float>(i))
            .SetEase(engine::Ease::InQuad);
    }
}

// The VIP at the counter wears a floating gold crown until they walk off.
void DecisionFeedback::WatchVip() {
    engine::Transform* crown = vipCrown.get();
    if (crown == nullptr) return;
    GameManager* game = GameManager::instance.get();
    Visitor* visitor = game != nullptr ? game->currentVisitor.get() : nullptr;
    bool shown = visitor != nullptr && visitor->isVip &&
                 visitor->visitorState != VisitorState::Approved &&
                 visitor->visitorState != VisitorState::Declined;
    if (crown->gameObject().activeSelf() != shown) crown->gameObject().SetActive(shown);
    if (!shown) return;
    crown->setPosition(visitor->transform().position() + engine::Vector3{0, kCrownHeight, 0});
}
