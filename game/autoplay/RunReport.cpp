/*
 * Compares the game's counters with those of the frame before and adds the differences to the
 * run's totals. Nothing is counted until a GameManager exists, and the first frame with one only
 * sets the starting points for levels and money, so earlier progress stays out of the totals. Json
 * joins these totals with the level and money of the moment it is called.
 */
#include "game/autoplay/RunReport.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/session/GameManager.h"
#include "game/visitors/Visitor.h"
#include "game/visitors/VisitorPool.h"

void RunReport::Awake() {
    wallStart_ = std::chrono::steady_clock::now();
}

void RunReport::Update() {
    if (!GameManager::instance) return;
    int increments = GameManager::levelIncrements();
    if (!inGame_) {
        inGame_ = true;
        levelStart_ = engine::Time::time();
    } else if (increments > lastIncrements_) {
        // The difference, not one: a count that goes from 3 to 5 between two frames is two levels.
        levelsCompleted += increments - lastIncrements_;
        levelStart_ = engine::Time::time();
    }
    lastIncrements_ = increments;
    CountSpawns();
    CountMoney();
}

void RunReport::CountMoney() {
    int money = GameManager::Money();
    // A lastMoney_ of -1 means no reading yet, so the opening balance is not taken for earnings.
    // Balances of 50, 80 and 60 give 30 earned and 20 spent.
    if (lastMoney_ >= 0 && money > lastMoney_) moneyEarned += money - lastMoney_;
    if (lastMoney_ >= 0 && money < lastMoney_) moneySpent += lastMoney_ - money;
    lastMoney_ = money;
}

// A visitor counts once each time the pool brings it out.
void RunReport::CountSpawns() {
    VisitorPool* pool = VisitorPool::instance.get();
    if (pool == nullptr) return;
    for (const engine::Ref<Visitor>& visitor : pool->allVisitors) {
        if (!visitor) continue;
        bool active = visitor->gameObject().activeSelf();
        auto known = std::find_if(seen_.begin(), seen_.end(),
                                  [&](const auto& entry) { return entry.first == visitor; });
        if (known == seen_.end()) {
            seen_.emplace_back(visitor, active);
            // A visitor already out when first seen counts at once; after that only the change
            // from inactive to active does.
            if (active) ++visitorsSpawned;
        } else {
            if (active && !known->second) ++visitorsSpawned;
            known->second = active;
        }
    }
}

float RunReport::levelSeconds() const {
    return inGame() ? engine::Time::time() - levelStart_ : 0.0f;
}

std::string RunReport::Json() const {
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    // Doubled braces are fmt's way of writing a literal one.
    return fmt::format(
        "{{\"levels_completed\":{},\"level\":{},\"money\":{},\"money_earned\":{},"
        "\"money_spent\":{},\"visitors_spawned\":{},\"game_seconds\":{:.3f},"
        "\"wall_seconds\":{:.3f}}}",
        levelsCompleted, GameManager::levelNum(), GameManager::Money(), moneyEarned, moneySpent,
        visitorsSpawned, engine::Time::time(), wall);
}
