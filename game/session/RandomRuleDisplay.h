#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "game/session/Rule.h"

// Shows a fresh random handful of the level's rules, each tinted green or red, on the board and
// on the screen overlay alike.
class RandomRuleDisplay : public engine::Behaviour {
public:
    std::vector<Rule> ruleList;

    void Start() override;
    void HideAll();
    void ShowRandomRules();

private:
    static void Show(Rule& rule, bool allowed);
};
