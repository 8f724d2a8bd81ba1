#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Visitor;

// What a driven run has done, watched frame by frame: levels completed, visitors brought out of
// the pool, game and wall time, and the game time since the last level was completed.
class RunReport : public engine::Behaviour {
public:
    static constexpr float kLevelTimeLimit = 120.0f;

    int levelsCompleted = 0;
    int visitorsSpawned = 0;
    // Money that came in and went out while the run watched, whatever for.
    int64_t moneyEarned = 0;
    int64_t moneySpent = 0;

    void Awake() override;
    void Update() override;

    // Game seconds since the current level began (the last completion or the first game scene).
    float levelSeconds() const;
    bool inGame() const { return inGame_; }
    // {"levels_completed":…,"level":…,"money":…,"money_earned":…,"money_spent":…,
    // "visitors_spawned":…,"game_seconds":…,"wall_seconds":…}, with level and money as stored
    // now.
    std::string Json() const;

private:
    void CountSpawns();
    void CountMoney();

    // Counted by increments, not by the level number, which stops at its ceiling.
    bool inGame_ = false;
    int lastIncrements_ = 0;
    int lastMoney_ = -1;
    float levelStart_ = 0.0f;
    std::vector<std::pair<engine::Ref<Visitor>, bool>> seen_;
    std::chrono::steady_clock::time_point wallStart_;
};
