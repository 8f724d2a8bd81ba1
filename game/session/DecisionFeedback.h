#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/DecalPainter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tools/StampType.h"

class PlayerInteraction;
class Visitor;

// What one stamp's answer looks like: the mark left on the visitor, the burst in the stamp's
// colour, the tick or cross that pops up from the touch, and the word that floats on screen.
struct VerdictLook {
    engine::Ref<engine::DecalPainter> mark;
    engine::Ref<engine::ParticleSystem> burst;
    engine::Ref<engine::Transform> symbol;
    const char* word = "";
};

// Answers the game's moments on screen and in the world, watching the game instead of being
// called by it: a stamp's decision (the visitor in front becomes stamped), money coming in (coins
// fly to the money counter) and a VIP at the counter (a gold crown over their head).
class DecisionFeedback : public engine::Behaviour {
public:
    engine::Ref<PlayerInteraction> hands;
    VerdictLook admitted;
    VerdictLook refused;
    engine::Ref<engine::Text> verdictText;
    engine::Ref<engine::RectTransform> moneyTarget;
    std::vector<engine::Ref<engine::RectTransform>> coins;  // hidden until money comes in
    engine::Ref<engine::Transform> vipCrown;

    static constexpr float kSymbolSeconds = 1.2f;
    static constexpr float kWordSeconds = 1.4f;
    static constexpr float kCoinSeconds = 0.7f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The answer to one decision, at the point the stamp touched.
    void ShowVerdict(StampType type, engine::Vector3 point, Visitor& visitor);
    void FlyCoins();

private:
    void WatchDecision();
    static engine::Vector3 TouchPoint(engine::Vector3 stampHead, const Visitor& visitor);
    void WatchMoney();
    void WatchVip();
    void PopSymbol(engine::Transform& symbol, engine::Vector3 point);
    void FloatWord(const char* word, engine::Color color);

    engine::Ref<Visitor> decided_;
    int money_ = 0;
};
