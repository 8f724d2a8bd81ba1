#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/game/RulePictures.h"

// What the game's screen overlay hands to the scene's controller and to the next layers.
struct GameScreen {
    engine::Text* levelText = nullptr;
    engine::GameObject* levelTextBg = nullptr;
    engine::Text* moneyUiText = nullptr;
    engine::RectTransform* moneyIcon = nullptr;  // where coins fly to
    engine::Transform* feedbackLayer = nullptr;  // over the HUD, under the panels
    std::vector<engine::Image*> ruleImages;      // in the order of the rules table
    engine::Button* settingsButton = nullptr;
    engine::Button* cashButton = nullptr;
    engine::Button* skipTutorialButton = nullptr;
    // use, grab, throw, punch (right thumb); wear, sell, press, super punch (left, beside and
    // above the walking stick)
    std::vector<engine::Button*> actionButtons;
    engine::GameObject* vipPanel = nullptr;
    engine::GameObject* revivePanel = nullptr;
    engine::Text* reviveCounterText = nullptr;
    engine::Image* reviveFiller = nullptr;
    // The special offer: two prop pictures on their buttons, and "No thanks".
    engine::GameObject* specialOfferPanel = nullptr;
    std::vector<engine::Button*> offerButtons;
    std::vector<engine::Image*> offerPictures;
    engine::Button* offerNoThanks = nullptr;
    engine::GameObject* redFade = nullptr;
    engine::GameObject* tutFade = nullptr;
    engine::Text* tutText = nullptr;
    engine::GameObject* tutTextBg = nullptr;
};

GameScreen BuildGameScreen(const std::vector<RulePicture>& rules);
