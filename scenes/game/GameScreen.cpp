/*
 * Builds the in-game overlay on one canvas and returns pointers to the parts that other code wires
 * or updates. BuildGameScreen creates the canvas and the safe box, then passes a single GameScreen
 * through the builders, each of which fills in its own fields. The badge, the money and the
 * tutorial bubble hang from the safe box, while the action buttons, shades, feedback layer and
 * panels hang from the full canvas. Panels, shades and the bubble start inactive, and click
 * handlers are left for the caller to add.
 */
#include "scenes/game/GameScreen.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/OrientationPlacement.h"
#include "engine/ui/Pulse.h"
#include "scenes/game/SceneKit.h"

using namespace engine;
using namespace scenekit;

namespace {

// One row of the action button table. The anchor picks a screen corner and the position is the
// offset from it: {1, 0} with {-112, 120} lies 112 left of and 120 above the bottom right corner.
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

// The HUD keeps this far inside the screen's safe area.
constexpr float kSafeMargin = 16.0f;
// The tutorial lane is derived from the widths of these two boxes, so widening either one narrows
// the lane in step.
constexpr Vector2 kBadgeSize{240, 72};
constexpr Vector2 kMoneySize{250, 72};
// The strip is 12 taller than a picture, 64 in all, to make room for its padding of 6 above and 6
// below.
constexpr float kRuleIcon = 52.0f;

// Pushes exactly one image for each rule, in the given order. WireRules pairs images and pictures
// by index, so skipping a rule here would shift all the later ones.
void BuildLevelAndRules(Transform& safe, GameScreen& ui, const std::vector<RulePicture>& rules) {
    RectTransform* level = UiBox("Level", safe, {0, 1}, {12, -10}, kBadgeSize);
    level->pivot = {0, 1};
    Card(*level, palette::navy.WithAlpha(0.9f), 22, palette::gold, 4);
    ui.levelText = Label(*FullScreen("Level Text", level->transform()), "Level 1", 38,
                         palette::cream, TextAnchor::MiddleCenter, 3);
    // The rules strip is a child of this object, so hiding the badge hides the strip as well.
    ui.levelTextBg = &level->gameObject();

    // The level's rules, small, in one row under the badge: only the shown ones take room.
    RectTransform* strip = UiBox("Rules Overlay", level->transform(), {0, 0}, {0, -10},
                                 {kBadgeSize.x, kRuleIcon + 12});
    // Anchored to the badge's bottom left corner but pivoted on its own top left, the strip hangs
    // 10 below the badge and widens to the right.
    strip->pivot = {0, 1};
    Card(*strip, palette::night.WithAlpha(0.96f), 18, palette::gold.WithAlpha(0.6f), 2);
    Stack(*strip, LayoutAxis::Horizontal, 6, {8, 8, 6, 6}, TextAnchor::MiddleLeft);
    auto* fitter = strip->gameObject().AddComponent<ContentSizeFitter>();
    fitter->fitWidth = true;
    fitter->fitHeight = false;
    for (const RulePicture& rule : rules) {
        RectTransform* slot = UiBox("Rule", strip->transform(), {0, 1}, {}, {kRuleIcon, kRuleIcon});
        auto* picture = slot->gameObject().AddComponent<Image>();
        picture->sprite = rule.plain;
        picture->raycastTarget = false;
        ui.ruleImages.push_back(picture);
    }
}

void BuildMoneyAndButtons(Transform& safe, GameScreen& ui) {
    // A row: the number takes what the coin leaves and shrinks before it would cover it.
    RectTransform* money = UiBox("Money", safe, {1, 1}, {-12, -10}, kMoneySize);
    money->pivot = {1, 1};
    Card(*money, palette::navy.WithAlpha(0.9f), 22, palette::gold, 4);
    Stack(*money, LayoutAxis::Horizontal, 12, {18, 22, 8, 8});
    ui.moneyIcon = UiBox("Coin", money->transform(), {0, 0.5f}, {}, {54, 54});
    Icon(*ui.moneyIcon, "icons/cash");
    // The width of 10 is only a start, as the flexible width takes the rest of the row: 250 less
    // 40 of padding, 54 for the coin and a gap of 12 leaves 144.
    RectTransform* amount = UiBox("Money Text", money->transform(), {1, 0.5f}, {}, {10, 56});
    amount->gameObject().AddComponent<LayoutElement>()->flexibleWidth = 1;
    ui.moneyUiText = Label(*amount, "0", 38, palette::cream, TextAnchor::MiddleRight, 3);
    ui.moneyUiText->wrap = false;

    ui.settingsButton = RoundButton(safe, "Settings Button", "", "icons/settings", {1, 1},
                                    {-48, -130}, 78, palette::navy);
    // Sits 96 to the left of the settings button; at a width of 78 each, that leaves 18 between
    // them.
    ui.cashButton = RoundButton(safe, "Cash Button", "+1000", "icons/ad", {1, 1}, {-144, -130}, 78,
                                palette::green);
}

void BuildActionButtons(Transform& screen, GameScreen& ui) {
    const Color amber = Color::FromRGBA8(222, 150, 30), blue = Color::FromRGBA8(52, 96, 200);
    const Color violet = Color::FromRGBA8(120, 60, 180), teal = Color::FromRGBA8(30, 150, 150);
    // Keep the rows in the order that GameScreen documents for actionButtons: the vector is filled
    // straight from this table, and its order is what tells one button from another there.
    const ActionButton buttons[] = {
        {"Use Button", "USE", "icons/use", {1, 0}, {-112, 120}, 136, palette::crimson, KeyCode::E},
        {"Grab Button", "GRAB", "icons/grab", {1, 0}, {-262, 84}, 106, amber, KeyCode::G},
        {"Throw Button", "THROW", "icons/throw", {1, 0}, {-100, 272}, 106, blue, KeyCode::Q},
        {"Punch Button", "PUNCH", "icons/punch", {1, 0}, {-246, 226}, 96, violet, KeyCode::F},
        {"Wear Button", "WEAR", "icons/wear", {0, 0}, {310, 100}, 106, teal, KeyCode::R},
        {"Sell Button", "SELL", "icons/sell", {0, 0}, {310, 236}, 96, palette::green, KeyCode::T},
        {"Press Button", "PRESS", "icons/press", {0, 0}, {190, 320}, 96, blue, KeyCode::V},
        {"Super Punch Button",
         "SUPER",
         "icons/super_punch",
         {0, 0},
         {70, 330},
         90,
         amber,
         KeyCode::X},
    };
    for (const ActionButton& spec : buttons) {
        Button* button = RoundButton(screen, spec.name, spec.word, spec.icon, spec.anchor,
                                     spec.position, spec.size, spec.color);
        button->gameObject().AddComponent<KeyShortcut>(spec.key);
        button->gameObject().AddComponent<Pulse>();
        ui.actionButtons.push_back(button);
    }
    RectTransform* cross = UiBox("Crosshair", screen, {0.5f, 0.5f}, {0, 0}, {12, 12});
    // A radius of 6 on a box of 12 makes a round dot, and it lets touches through to whatever lies
    // behind.
    Card(*cross, Color::white(), 6, palette::ink.WithAlpha(0.8f))->raycastTarget = false;
}

constexpr float kCardWidth = 560.0f;

// A rounded card built as a column: a title, a picture, a line of text, then its buttons (added
// by the caller, in order). It is as tall as its rows; hidden at start.
RectTransform* OfferCard(Transform& screen, const char* name, const char* title, const char* icon,
                         const char* line) {
    // The shade spans the screen and catches touches, so the controls beneath it can't be pressed
    // while the panel is open.
    RectTransform* root = FullScreen(name, screen);
    Card(*root, palette::ink.WithAlpha(0.55f), 0)->raycastTarget = true;
    // Callers receive the card and climb two parents from it to reach the root they show and hide,
    // so the slot must stay the only level in between.
    RectTransform* card = UiBox("Card", CardSlot(root->transform(), kCardWidth)->transform(),
                                {0.5f, 0.5f}, {}, {kCardWidth, 520});
    Card(*card, palette::navy, 36, palette::gold, 5);
    FittedColumn(*card, 14, {40, 40, 28, 30});
    Label(*UiBox("Title", card->transform(), {0.5f, 1}, {}, {480, 64}), title, 50, palette::gold,
          TextAnchor::MiddleCenter, 4)
        ->wrap = false;
    // A null icon leaves the picture row out, as the special offer does to make room for its own
    // tiles.
    if (icon != nullptr)
        Icon(*UiBox("Picture", card->transform(), {0.5f, 1}, {}, {130, 130}), icon);
    Label(*UiBox("Line", card->transform(), {0.5f, 0.5f}, {}, {480, 40}), line, 30, palette::cream,
          TextAnchor::MiddleCenter, 2);
    root->gameObject().SetActive(false);
    return card;
}

// A card's buttons: the primary one large, the way out smaller under it.
void CardButtons(RectTransform& card, const char* primaryName, const char* primary,
                 const char* otherName, const char* other) {
    // The offsets are empty because the card's column places its children in the order they are
    // created, so the primary button has to come first.
    WideButton(card.transform(), primaryName, primary, {0.5f, 0}, {}, {320, 84}, palette::green,
               36);
    WideButton(card.transform(), otherName, other, {0.5f, 0}, {}, {320, 56}, palette::navy, 24);
}

// A prop on offer: its picture on a cream tile, with the ad badge on its corner.
void OfferButton(Transform& row, const char* name, GameScreen& ui) {
    RectTransform* tile = UiBox(name, row, {0.5f, 0.5f}, {}, {140, 140});
    Image* face = Card(*tile, palette::cream, 24, palette::gold, 5);
    auto* button = tile->gameObject().AddComponent<Button>();
    button->targetGraphic = face;
    RectTransform* picture = UiBox("Prop", tile->transform(), {0.5f, 0.5f}, {0, -4}, {104, 104});
    auto* image = picture->gameObject().AddComponent<Image>();
    image->color = palette::navy;
    image->raycastTarget = false;
    RectTransform* badge = UiBox("Ad Badge", tile->transform(), {0, 1}, {18, -18}, {48, 48});
    Card(*badge, palette::green, 24, palette::cream, 3)->raycastTarget = false;
    Icon(*UiBox("Icon", badge->transform(), {0.5f, 0.5f}, {0, 0}, {30, 30}), "icons/ad");
    // Button and picture are pushed together, so the same index in both lists means the same tile.
    // The picture has no sprite yet; whoever fills the offer sets it through offerPictures.
    ui.offerButtons.push_back(button);
    ui.offerPictures.push_back(image);
}

void BuildSpecialOffer(Transform& screen, GameScreen& ui) {
    RectTransform* offer = OfferCard(screen, "Special Offer Panel", "SPECIAL OFFER!", nullptr,
                                     "Watch an ad and take one!");
    // Narrow enough for the card beside the medium rectangle on a portrait screen.
    RectTransform* row = UiBox("Offers", offer->transform(), {0.5f, 0.5f}, {}, {310, 140});
    // Two tiles of 140 and the gap of 30 fill the row's 310 exactly.
    Stack(*row, LayoutAxis::Horizontal, 30);
    OfferButton(row->transform(), "Offer 1", ui);
    OfferButton(row->transform(), "Offer 2", ui);
    ui.offerNoThanks = WideButton(offer->transform(), "No Thanks", "No thanks", {0.5f, 0}, {},
                                  {320, 56}, palette::navy, 24);
    ui.specialOfferPanel = &offer->transform().parent()->parent()->gameObject();
}

void BuildPanels(Transform& screen, GameScreen& ui) {
    RectTransform* vip = OfferCard(screen, "VIP Panel", "VIP GUEST!", "icons/vip",
                                   "Watch a short ad and the VIP tips you $1000.");
    CardButtons(*vip, "Accept", "GET $1000", "Refuse", "No, send them away");
    ui.vipPanel = &vip->transform().parent()->parent()->gameObject();

    RectTransform* revive = OfferCard(screen, "Revive Panel", "KNOCKED OUT!", "icons/revive",
                                      "Watch an ad to get back on your feet.");
    RectTransform* dial = UiBox("Countdown", revive->transform(), {1, 1}, {-70, -70}, {96, 96});
    // Without this the card's column would treat the dial as one more row instead of leaving it in
    // the corner.
    KeepOutOfLayout(*dial);
    Card(*dial, palette::ink, 48);
    RectTransform* ring = UiBox("Ring", dial->transform(), {0.5f, 0.5f}, {0, 0}, {96, 96});
    // The ring is a full disc of 96 whose middle is covered by the hole of 72, so a band 12 wide
    // shows. It has to be created before the hole, and the count after both, to layer correctly.
    ui.reviveFiller = Card(*ring, palette::crimson, 48);
    ui.reviveFiller->type = ImageType::Filled;
    ui.reviveFiller->fillMethod = FillMethod::Radial360;
    ui.reviveFiller->setFillAmount(0.0f);
    Card(*UiBox("Hole", dial->transform(), {0.5f, 0.5f}, {0, 0}, {72, 72}), palette::navy, 36);
    ui.reviveCounterText = Label(*FullScreen("Count", dial->transform()), "9", 40, palette::cream);
    CardButtons(*revive, "Revive", "REVIVE", "No Thanks", "No thanks");
    ui.revivePanel = &revive->transform().parent()->parent()->gameObject();
    BuildSpecialOffer(screen, ui);
}

// A full-screen shade that darkens towards the edges: clear in the middle, soft all the way.
RectTransform* Vignette(Transform& screen, const char* name, Color color) {
    RectTransform* rect = FullScreen(name, screen);
    auto* image = rect->gameObject().AddComponent<Image>();
    image->sprite = VignetteSprite();
    image->color = color;
    // Unlike an offer card's shade, this one lets touches through, so the controls keep working
    // under it.
    image->raycastTarget = false;
    rect->gameObject().SetActive(false);
    return rect;
}

// The tutorial's bubble: on a landscape screen in the top lane between the level badge and the
// money, above the casino sign; on a portrait one across the screen under the top bar. It is as
// tall as its text, which wraps and shrinks to the width the lane leaves.
void BuildTutorialBubble(Transform& safe, GameScreen& ui) {
    RectTransform* lane = FullScreen("Tutorial Lane", safe);
    auto* placement = lane->gameObject().AddComponent<OrientationPlacement>();
    // Each side reserves the box's width, its inset of 12 and a gap of 16, giving 268 on the left
    // and 278 on the right. The lane is therefore 546 narrower than the safe area, and its centre
    // moves by (268 - 278) / 2 = -5 to sit between the two unequal boxes.
    float beside = kBadgeSize.x + 28.0f, besideMoney = kMoneySize.x + 28.0f;
    placement->landscape = {.anchorMin = {0, 1},
                            .anchorMax = {1, 1},
                            .pivot = {0.5f, 1},
                            .position = {(beside - besideMoney) * 0.5f, -6},
                            .size = {-(beside + besideMoney), 120}};
    placement->portrait = {.anchorMin = {0, 1},
                           .anchorMax = {1, 1},
                           .pivot = {0.5f, 1},
                           .position = {0, -190},
                           .size = {-24, 200}};
    LayoutGroup* row = Stack(*lane, LayoutAxis::Horizontal, 0, {}, TextAnchor::UpperCenter);
    // The bubble's own fitter sets its height; if the lane controlled it too, the two would
    // compete.
    row->controlChildHeight = false;

    RectTransform* bubble = UiBox("Tutorial Text", lane->transform(), {0.5f, 1}, {}, {640, 110});
    bubble->pivot = {0.5f, 1};
    auto* width = bubble->gameObject().AddComponent<LayoutElement>();
    // The bubble asks for 680, but the minimum of zero lets it shrink when the lane is narrower,
    // as on a portrait screen.
    width->preferredWidth = 680;
    width->minWidth = 0;
    Card(*bubble, palette::cream, 26, palette::gold, 5);
    LayoutGroup* inside = Stack(*bubble, LayoutAxis::Horizontal, 14, {22, 14, 12, 12});
    inside->controlChildHeight = true;
    bubble->gameObject().AddComponent<ContentSizeFitter>();
    RectTransform* words = UiBox("Text", bubble->transform(), {0.5f, 0.5f}, {}, {10, 30});
    // The words take what the skip button leaves: at the full 680, less 36 of padding, a gap of 14
    // and the button's 104, that is 526.
    words->gameObject().AddComponent<LayoutElement>()->flexibleWidth = 1;
    ui.tutText = Label(*words, "", 28, palette::navy, TextAnchor::MiddleCenter, 0);
    ui.tutText->minFontSize = 18;
    ui.skipTutorialButton = WideButton(bubble->transform(), "Skip Tutorial Button", "SKIP",
                                       {0.5f, 0.5f}, {}, {104, 48}, palette::navy, 24);
    ui.skipTutorialButton->gameObject().AddComponent<KeyShortcut>(KeyCode::Tab);
    // The bubble is switched off rather than the lane, and the skip button goes with it because it
    // is a child.
    bubble->gameObject().SetActive(false);
    ui.tutTextBg = &bubble->gameObject();
}

void BuildOverlays(Transform& screen, Transform& safe, GameScreen& ui) {
    // The shades are parented to the full canvas, not the safe box, so they reach the real edges
    // of the screen.
    ui.redFade = &Vignette(screen, "Red Fade", palette::red.WithAlpha(0.8f))->gameObject();
    ui.tutFade = &Vignette(screen, "Tutorial Fade", palette::ink.WithAlpha(0.7f))->gameObject();
    BuildTutorialBubble(safe, ui);
}

}  // namespace

GameScreen BuildGameScreen(const std::vector<RulePicture>& rules) {
    GameScreen ui;
    Transform& screen = ScreenCanvas("Game Screen", 10)->transform();
    Transform& safe = SafeBox("Safe Area", screen, kSafeMargin)->transform();
    BuildLevelAndRules(safe, ui, rules);
    BuildMoneyAndButtons(safe, ui);
    BuildActionButtons(screen, ui);
    BuildOverlays(screen, safe, ui);
    // Siblings created later are drawn on top, so this layer must come after the HUD and before
    // the panels.
    ui.feedbackLayer = &FullScreen("Feedback", screen)->transform();
    BuildPanels(screen, ui);
    // Hidden last, once its rules strip is built; the game's controller receives it through
    // WireScreen.
    ui.levelTextBg->SetActive(false);
    return ui;
}
