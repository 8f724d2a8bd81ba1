/*
 * Each draw hides every rule, shuffles pointers to them and shows the first few, each with its own
 * random verdict. The overlay image and the board renderer of a rule get the same verdict.
 */
#include "game/session/RandomRuleDisplay.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"

namespace {

constexpr int kMostRulesShown = 4;

}  // namespace

void RandomRuleDisplay::Start() {
    HideAll();
}

void RandomRuleDisplay::HideAll() {
    for (Rule& rule : ruleList) {
        if (rule.uiImg) rule.uiImg->gameObject().SetActive(false);
        if (rule.boardImg) rule.boardImg->gameObject().SetActive(false);
    }
}

void RandomRuleDisplay::ShowRandomRules() {
    HideAll();
    // The upper bound is exclusive, so this gives 1 to 4.
    int count = engine::Random::Range(1, kMostRulesShown + 1);
    std::vector<Rule*> shuffled;
    shuffled.reserve(ruleList.size());
    for (Rule& rule : ruleList)
        shuffled.push_back(&rule);
    // Each place swaps with itself or a later one, so no rule is drawn twice. With six rules,
    // place 2 picks from 2 to 5. Only the pointers move; ruleList keeps its order.
    for (size_t i = 0; i < shuffled.size(); ++i) {
        int j = engine::Random::Range(static_cast<int>(i), static_cast<int>(shuffled.size()));
        std::swap(shuffled[i], shuffled[j]);
    }
    // A short list shows all it has, and an empty one shows nothing.
    count = std::min(count, static_cast<int>(shuffled.size()));
    for (int i = 0; i < count; ++i) {
        bool allowed = engine::Random::value() > 0.5f;
        Show(*shuffled[i], allowed);
    }
}

void RandomRuleDisplay::Show(Rule& rule, bool allowed) {
    engine::Color tint = allowed ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1);
    const engine::Ref<engine::Sprite>& marked =
        allowed ? rule.allowedPicture : rule.forbiddenPicture;
    if (rule.uiImg) {
        rule.uiImg->gameObject().SetActive(true);
        rule.uiImg->color = tint;
        if (marked) rule.uiImg->sprite = marked;
    }
    if (rule.boardImg) {
        rule.boardImg->gameObject().SetActive(true);
        engine::Material* material = rule.boardImg->material();
        if (material != nullptr) {
            material->setColor(tint);
            // Without a marked picture or its texture, the board keeps its current picture and
            // changes only its tint.
            if (marked && marked->texture) material->setMainTexture(marked->texture.get());
        }
    }
}
