#include "scenes/game/GameScreen.h"

#include "engine/ui/KeyShortcut.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

struct ActionButton {
    const char* name;
    const char* word;
    const char* icon;
    Vector2 anchor;
    Vector2 position;
    float size;
    Color color;
    KeyCode key;
};

void BuildTopBar(Transform& screen, GameScreen& ui, const std::vector<RulePicture>& rules) {
    RectTransform* level = UiBox("Level", screen, {0, 1}, {28, -26}, {240, 72});
    level->pivot = {0, 1};
    Card(*level, palette::navy.WithAlpha(0.9f), 22, palette::gold, 4);
    ui.levelText = Label(*FullScreen("Level Text", level->transform()), "Level 1", 38,
                         palette::cream, TextAnchor::MiddleCenter, 3);
    ui.levelTextBg = &level->gameObject();

    // The level's rules, small, under the level badge.
    int rows = (static_cast<int>(rules.size()) + 3) / 4;
    RectTransform* strip =
        UiBox("Rules Overlay", level->transform(), {0, 0}, {0, -10}, {240, 12.0f + rows * 60.0f});
    strip->pivot = {0, 1};
    Card(*strip, palette::night.WithAlpha(0.85f), 18, palette::gold.WithAlpha(0.6f), 2);
    for (size_t i = 0; i < rules.size(); ++i) {
        RectTransform* slot = UiBox("Rule", strip->transform(), {0, 1},
                                    {30.0f + (i % 4) * 60.0f, -36.0f - (i / 4) * 60.0f}, {56, 56});
        auto* picture = slot->gameObject().AddComponent<Image>();
        picture->sprite = rules[i].plain;
        picture->raycastTarget = false;
        ui.ruleImages.push_back(picture);
    }

    RectTransform* money = UiBox("Money", screen, {1, 1}, {-28, -26}, {250, 72});
    money->pivot = {1, 1};
    Card(*money, palette::navy.WithAlpha(0.9f), 22, palette::gold, 4);
    Icon(*UiBox("Coin", money->transform(), {0, 0.5f}, {40, 0}, {54, 54}), "icons/cash");
    ui.moneyUiText =
        Label(*UiBox("Money Text", money->transform(), {1, 0.5f}, {-100, 2}, {170, 60}), "0", 38,
              palette::cream, TextAnchor::MiddleRight, 3);

    ui.settingsButton = RoundButton(screen, "Settings Button", "", "icons/settings", {1, 1},
                                    {-64, -146}, 78, palette::navy);
    ui.cashButton = RoundButton(screen, "Cash Button", "+1000", "icons/ad", {1, 1}, {-160, -146},
                                78, palette::green);
}

void BuildActionButtons(Transform& screen, GameScreen& ui) {
    const Color amber = Color::FromRGBA8(222, 150, 30), blue = Color::FromRGBA8(52, 96, 200);
    const Color violet = Color::FromRGBA8(120, 60, 180), teal = Color::FromRGBA8(30, 150, 150);
    const ActionButton buttons[] = {
        {"Use Button", "USE", "icons/use", {1, 0}, {-112, 120}, 136, palette::crimson, KeyCode::E},
        {"Grab Button", "GRAB", "icons/grab", {1, 0}, {-262, 84}, 106, amber, KeyCode::G},
        {"Throw Button", "THROW", "icons/throw", {1, 0}, {-100, 272}, 106, blue, KeyCode::Q},
        {"Punch Button", "PUNCH", "icons/punch", {1, 0}, {-246, 226}, 96, violet, KeyCode::F},
        {"Wear Button", "WEAR", "icons/wear", {0, 0}, {112, 120}, 106, teal, KeyCode::R},
        {"Sell Button", "SELL", "icons/sell", {0, 0}, {252, 84}, 96, palette::green, KeyCode::T},
        {"Press Button", "PRESS", "icons/press", {0, 0}, {100, 262}, 96, blue, KeyCode::V},
        {"Super Punch Button",
         "SUPER",
         "icons/super_punch",
         {0, 0},
         {240, 216},
         90,
         amber,
         KeyCode::X},
    };
    for (const ActionButton& spec : buttons) {
        Button* button = RoundButton(screen, spec.name, spec.word, spec.icon, spec.anchor,
                                     spec.position, spec.size, spec.color);
        button->gameObject().AddComponent<KeyShortcut>(spec.key);
        ui.actionButtons.push_back(button);
    }
    RectTransform* cross = UiBox("Crosshair", screen, {0.5f, 0.5f}, {0, 0}, {12, 12});
    Card(*cross, Color::white(), 6, palette::ink.WithAlpha(0.8f))->raycastTarget = false;
}

// A rounded card with a title, a picture, a line of text and its buttons; hidden at start.
RectTransform* OfferCard(Transform& screen, const char* name, const char* title, const char* icon,
                         const char* line) {
    RectTransform* root = FullScreen(name, screen);
    Card(*root, palette::ink.WithAlpha(0.55f), 0)->raycastTarget = true;
    RectTransform* card = UiBox("Card", root->transform(), {0.5f, 0.5f}, {0, 10}, {560, 520});
    Card(*card, palette::navy, 36, palette::gold, 5);
    Label(*UiBox("Title", card->transform(), {0.5f, 1}, {0, -56}, {500, 70}), title, 50,
          palette::gold, TextAnchor::MiddleCenter, 4);
    Icon(*UiBox("Picture", card->transform(), {0.5f, 1}, {0, -170}, {140, 140}), icon);
    Label(*UiBox("Line", card->transform(), {0.5f, 0.5f}, {0, -40}, {480, 90}), line, 30,
          palette::cream, TextAnchor::MiddleCenter, 2);
    root->gameObject().SetActive(false);
    return card;
}

void BuildPanels(Transform& screen, GameScreen& ui) {
    RectTransform* vip = OfferCard(screen, "VIP Panel", "VIP GUEST!", "icons/vip",
                                   "Watch a short ad and the VIP tips you $1000.");
    WideButton(vip->transform(), "Accept", "GET $1000", {0.5f, 0}, {0, 150}, {320, 84},
               palette::green, 36);
    WideButton(vip->transform(), "Refuse", "No, send them away", {0.5f, 0}, {0, 60}, {320, 56},
               palette::navy, 24);
    ui.vipPanel = &vip->transform().parent()->gameObject();

    RectTransform* revive = OfferCard(screen, "Revive Panel", "KNOCKED OUT!", "icons/revive",
                                      "Watch an ad to get back on your feet.");
    RectTransform* dial = UiBox("Countdown", revive->transform(), {1, 1}, {-70, -70}, {96, 96});
    Card(*dial, palette::ink, 48);
    RectTransform* ring = UiBox("Ring", dial->transform(), {0.5f, 0.5f}, {0, 0}, {96, 96});
    ui.reviveFiller = Card(*ring, palette::crimson, 48);
    ui.reviveFiller->type = ImageType::Filled;
    ui.reviveFiller->fillMethod = FillMethod::Radial360;
    ui.reviveFiller->setFillAmount(0.0f);
    Card(*UiBox("Hole", dial->transform(), {0.5f, 0.5f}, {0, 0}, {72, 72}), palette::navy, 36);
    ui.reviveCounterText = Label(*FullScreen("Count", dial->transform()), "9", 40, palette::cream);
    WideButton(revive->transform(), "Revive", "REVIVE", {0.5f, 0}, {0, 150}, {320, 84},
               palette::green, 36);
    WideButton(revive->transform(), "No Thanks", "No thanks", {0.5f, 0}, {0, 60}, {320, 56},
               palette::navy, 24);
    ui.revivePanel = &revive->transform().parent()->gameObject();
}

void BuildOverlays(Transform& screen, GameScreen& ui) {
    RectTransform* red = FullScreen("Red Fade", screen);
    Image* vignette = Card(*red, Color::clear(), 0, palette::red.WithAlpha(0.55f), 70);
    vignette->raycastTarget = false;
    red->gameObject().SetActive(false);
    ui.redFade = &red->gameObject();

    RectTransform* tutorial = FullScreen("Tutorial Fade", screen);
    Card(*tutorial, Color::clear(), 0, palette::ink.WithAlpha(0.45f), 46)->raycastTarget = false;
    tutorial->gameObject().SetActive(false);
    ui.tutFade = &tutorial->gameObject();

    RectTransform* bubble = UiBox("Tutorial Text", screen, {0.5f, 1}, {0, -40}, {640, 110});
    bubble->pivot = {0.5f, 1};
    Card(*bubble, palette::cream, 26, palette::gold, 5);
    ui.tutText = Label(*FullScreen("Text", bubble->transform()), "", 32, palette::navy,
                       TextAnchor::MiddleCenter, 0);
    ui.skipTutorialButton = WideButton(bubble->transform(), "Skip Tutorial Button", "SKIP", {1, 0},
                                       {-70, -34}, {120, 48}, palette::navy, 24);
    ui.skipTutorialButton->gameObject().AddComponent<KeyShortcut>(KeyCode::Tab);
    bubble->gameObject().SetActive(false);
    ui.tutTextBg = &bubble->gameObject();
}

}  // namespace

GameScreen BuildGameScreen(const std::vector<RulePicture>& rules) {
    GameScreen ui;
    Transform& screen = ScreenCanvas("Game Screen", 10)->transform();
    BuildTopBar(screen, ui, rules);
    BuildActionButtons(screen, ui);
    BuildOverlays(screen, ui);
    BuildPanels(screen, ui);
    ui.levelTextBg->SetActive(false);
    return ui;
}
