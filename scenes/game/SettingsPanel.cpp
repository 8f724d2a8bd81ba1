/*
 * Builds the settings screen and, over it, the page where keys are rebound, and leaves both
 * hidden. The Settings component is added to the canvas first, because the sliders and buttons
 * made afterwards call into it through a Ref. The controls page follows the same pattern: its rows
 * hold a Ref to the page and ask it to rebind. Values of settings and bindings are not handled
 * here; moves and presses are passed on to Settings and ControlsPage.
 */
#include "scenes/game/SettingsPanel.h"

#include "engine/ui/CancelControl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "game/player/ControlsPage.h"
#include "game/player/KeyBindings.h"
#include "game/session/Settings.h"
#include "scenes/game/SceneKit.h"
#include "sdk/core/SdkConfig.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr int kPanelSortingOrder = 100;

// On a narrow card a switch or button narrows with the words beside it, down to `least`.
void GiveWay(RectTransform& rect, float least) {
    // Sets the floor for the width, so a narrow card cannot squeeze the control until it is
    // unusable.
    rect.gameObject().AddComponent<LayoutElement>()->minWidth = least;
}

constexpr float kKnob = 50.0f;
// Space above and below the knob. The 56 high track less twice 3 leaves 50, the same as kKnob, so
// the knob is square and its radius of 25 makes it a circle. Change these numbers together.
constexpr float kKnobInset = 3.0f;

// A two-position switch in a row of its own: the icon, the word (it takes what is left), and a
// pill whose knob sits left (off) or right (on).
Slider* Toggle(Transform& card, const char* name, const char* word, const char* icon) {
    // The position is left at zero because the card's column places the row.
    RectTransform* row = UiBox(name, card, {0.5f, 1.0f}, {}, {460, 84});
    Stack(*row, LayoutAxis::Horizontal, 18, {10, 10, 0, 0});
    Icon(*UiBox("Icon", row->transform(), {0.0f, 0.5f}, {}, {64, 64}), icon);
    RectTransform* wordBox = UiBox("Word", row->transform(), {0.0f, 0.5f}, {}, {10, 60});
    wordBox->gameObject().AddComponent<LayoutElement>()->flexibleWidth = 1;
    Label(*wordBox, word, 32, palette::cream, TextAnchor::MiddleLeft)->wrap = false;
    RectTransform* track = UiBox("Switch", row->transform(), {1.0f, 0.5f}, {}, {140, 56});
    GiveWay(*track, 100);
    Image* back = Card(*track, palette::ink.WithAlpha(0.85f), 28, palette::gold, 3);
    // The slider sits on the track, so the track has to receive presses for the switch to react
    // anywhere along its length.
    back->raycastTarget = true;
    RectTransform* fill = UiBox("Fill", track->transform(), {0, 0}, {0, 0}, {0, 0});
    Card(*fill, palette::green, 28);
    // The slider spans the knob over the track's height: its size is what it gives back.
    RectTransform* knob =
        UiBox("Knob", track->transform(), {0.5f, 0.5f}, {0, 0}, {kKnob, -2.0f * kKnobInset});
    Card(*knob, palette::cream, 25);
    auto* slider = track->gameObject().AddComponent<Slider>();
    // Makes the knob snap to whole values, so it cannot rest between off and on.
    slider->wholeNumbers = true;
    slider->fillRect = fill;
    slider->handleRect = knob;
    return slider;
}

// One action's row: its name, its key and its controller button; pressing it rebinds.
ControlsPage::Row BindingRow(Transform& page, const ActionBinding& action, float y,
                             Ref<ControlsPage> owner) {
    RectTransform* box =
        UiBox(ControlsPage::RowName(action.word).c_str(), page, {0.5f, 0.5f}, {0, y}, {560, 34});
    Image* face = Card(*box, palette::ink.WithAlpha(0.7f), 12, palette::gold.WithAlpha(0.5f), 2);
    face->raycastTarget = true;
    auto* button = box->gameObject().AddComponent<Button>();
    button->targetGraphic = face;
    // The row and its click handler keep this address, so the action must outlive the page. It has
    // to refer to the lasting table of bindings, not to a temporary copy.
    const ActionBinding* bound = &action;
    button->onClick.Add(
        [owner, bound] {
            // Tested at the press, so a press does nothing once the page is gone.
            if (owner) owner->BeginRebind(*bound);
        },
        owner);
    Label(*UiBox("Action", box->transform(), {0, 0.5f}, {20, 0}, {300, 34}), action.label, 22,
          palette::cream, TextAnchor::MiddleLeft, 0);
    // The key and pad texts start blank; the returned row carries pointers to both so that the
    // page can fill them in and update them after a rebind.
    Text* key = Label(*UiBox("Key", box->transform(), {1, 0.5f}, {-120, 0}, {110, 34}), "", 22,
                      palette::gold, TextAnchor::MiddleCenter, 0);
    Text* pad = Label(*UiBox("Pad", box->transform(), {1, 0.5f}, {-10, 0}, {110, 34}), "", 22,
                      palette::gold, TextAnchor::MiddleCenter, 0);
    return {bound, button, key, pad};
}

// The page of controls over the settings card, hidden until its button is pressed.
ControlsPage* BuildControlsPage(Transform& screen) {
    RectTransform* root = FullScreen("Controls Page", screen);
    // Covers the whole screen and catches presses, so the settings card underneath cannot be
    // operated while this page is open.
    Card(*root, palette::ink.WithAlpha(0.4f), 0)->raycastTarget = true;
    auto* page = root->gameObject().AddComponent<ControlsPage>();
    Ref<ControlsPage> self(page);
    Transform& at = root->transform();
    // Lifted clear of the banner ad at the bottom edge.
    RectTransform* card = UiBox("Controls Card", at, {0.5f, 0.5f}, {0, 25}, {620, 650});
    Card(*card, palette::navy, 36, palette::gold, 5);
    // The title, headings, rows and buttons are children of the page, not of the card, so their
    // positions count from the screen's middle. The card spans -300 to 350 there; moving it means
    // moving all of them by the same amount.
    Label(*UiBox("Title", at, {0.5f, 0.5f}, {0, 310}, {560, 56}), "CONTROLS", 42, palette::gold,
          TextAnchor::MiddleCenter, 4);
    // The headings must line up with the columns in BindingRow. A 560 wide row ends at 280; the
    // pad text ends 10 before that and is 110 wide, so its middle is 215, and the key text beside
    // it is centred on 105.
    Label(*UiBox("Key Heading", at, {0.5f, 0.5f}, {105, 272}, {110, 28}), "KEY", 20, palette::cream,
          TextAnchor::MiddleCenter, 0);
    Label(*UiBox("Pad Heading", at, {0.5f, 0.5f}, {215, 272}, {110, 28}), "PAD", 20, palette::cream,
          TextAnchor::MiddleCenter, 0);
    // Rows are 34 high and 36 apart, from 240 downwards. The message box begins at -182, so twelve
    // rows fit, the last centred on -156; a thirteenth would run into the message.
    float y = 240.0f;
    for (const ActionBinding& action : KeyBindings::Actions()) {
        page->rows.push_back(BindingRow(at, action, y, self));
        y -= 36.0f;
    }
    page->message = Label(*UiBox("Message", at, {0.5f, 0.5f}, {0, -200}, {560, 36}), "", 20,
                          palette::cream, TextAnchor::MiddleCenter, 0);
    WideButton(at, "Restore Defaults", "RESTORE DEFAULTS", {0.5f, 0.5f}, {-120, -255}, {280, 56},
               Color::FromRGBA8(52, 96, 200), 24)
        ->onClick.Add([self] { self->RestoreDefaults(); }, self);
    Button* back =
        WideButton(at, "Back", "BACK", {0.5f, 0.5f}, {170, -255}, {180, 56}, palette::crimson, 24);
    back->onClick.Add([self] { self->Close(); }, self);
    back->gameObject().AddComponent<CancelControl>();
    root->gameObject().SetActive(false);
    return page;
}

}  // namespace

void BuildSettingsPanel() {
    GameObject* root = ScreenCanvas("Settings", kPanelSortingOrder);
    auto* settings = root->AddComponent<Settings>();
    settings->canvas = root->GetComponent<Canvas>();
    settings->privacyLink = sdk::SdkConfig::String("game", "/privacyLink");
    Transform& screen = root->transform();
    // The dimmed sheet also catches presses, so nothing behind the panel reacts while it is open.
    Card(*FullScreen("Dim", screen), palette::ink.WithAlpha(0.6f), 0)->raycastTarget = true;

    // A column as tall as its rows: mute, title and close, the three switches, the two buttons.
    RectTransform* card =
        UiBox("Card", CardSlot(screen, 560)->transform(), {0.5f, 0.5f}, {0, 0}, {560, 600});
    Card(*card, palette::navy, 36, palette::gold, 5);
    // The fitted height replaces the 600 above: rows of 76, three times 84, 76 and 60 make 464,
    // five gaps add 60 and the padding 58, so 582 in all. Rows appear in the order they are
    // created below.
    FittedColumn(*card, 12, {32, 32, 24, 34})->expandChildrenAcross = true;
    RectTransform* header = UiBox("Header", card->transform(), {0.5f, 1.0f}, {}, {480, 76});
    Stack(*header, LayoutAxis::Horizontal, 12);
    Button* mute = RoundButton(header->transform(), "Mute", "", "icons/sound_on", {0.0f, 1.0f}, {},
                               76, palette::crimson);
    RectTransform* title = UiBox("Title", header->transform(), {0.5f, 1.0f}, {}, {10, 64});
    // The title takes the width left between the two round buttons: 560 less 64 of padding, 152 of
    // buttons and 24 of gaps is 320.
    title->gameObject().AddComponent<LayoutElement>()->flexibleWidth = 1;
    Label(*title, "SETTINGS", 50, palette::gold, TextAnchor::MiddleCenter, 4)->wrap = false;
    Button* close = RoundButton(header->transform(), "Close", "", "icons/close", {1.0f, 1.0f}, {},
                                76, palette::red);
    Ref<Settings> self(settings);
    Slider* music = Toggle(card->transform(), "Music", "Music", "icons/music_on");
    Slider* sfx = Toggle(card->transform(), "Sound", "Sound", "icons/sound_on");
    Slider* vibration = Toggle(card->transform(), "Vibration", "Vibration", "icons/vibration_on");
    music->onValueChanged.Add([self](float value) { self->OnMusicUpdate(value); }, self);
    sfx->onValueChanged.Add([self](float value) { self->OnSfxUpdate(value); }, self);
    vibration->onValueChanged.Add([self](float value) { self->OnVibrationUpdate(value); }, self);
    settings->musicSlider = music;
    settings->sfxSlider = sfx;
    settings->vibrationSlider = vibration;

    mute->onClick.Add([self] { self->ToggleSounds(); }, self);
    // Lies over the mute button's picture at the button's full size. Icon lets presses through, so
    // the button still works under the cross. Settings gets the object so that it can show or hide
    // it.
    RectTransform* cross = UiBox("Cross", mute->transform(), {0.5f, 0.5f}, {0, 0}, {76, 76});
    Icon(*cross, "icons/close");
    settings->SoundIconCross = &cross->gameObject();

    // ClosePanel is static, so unlike the other handlers this one needs no Ref to the panel.
    close->onClick.Add([] { Settings::ClosePanel(); });
    close->gameObject().AddComponent<CancelControl>();
    RectTransform* buttons = UiBox("Buttons", card->transform(), {0.5f, 0.0f}, {}, {480, 76});
    Stack(*buttons, LayoutAxis::Horizontal, 20);
    Button* privacy = WideButton(buttons->transform(), "Privacy", "PRIVACY", {0.5f, 0.0f}, {},
                                 {230, 76}, palette::crimson, 28);
    // At full width the two buttons and their gap take 480 of the card's 496. On a narrower card
    // each may shrink to 120 to stay inside it.
    GiveWay(*privacy->GetComponent<RectTransform>(), 120);
    privacy->onClick.Add([self] { self->PrivacyPolicyButton(); }, self);
    Button* reset = WideButton(buttons->transform(), "Reset", "RESET LEVEL", {0.5f, 0.0f}, {},
                               {230, 76}, Color::FromRGBA8(52, 96, 200), 28);
    GiveWay(*reset->GetComponent<RectTransform>(), 120);
    reset->onClick.Add([self] { self->ResetGame(); }, self);
    // Built after the card, under the same screen, so that it is drawn over it, and before the
    // button below, whose handler needs the Ref.
    Ref<ControlsPage> controls(BuildControlsPage(screen));
    WideButton(card->transform(), "Controls", "CONTROLS", {0.5f, 0.0f}, {0, 160}, {300, 60},
               palette::ink, 26)
        ->onClick.Add(
            [controls] {
                if (controls) controls->Open();
            },
            controls);
    // Hides the panel through its canvas alone: the object and its Settings component stay active,
    // whereas the controls page is hidden by deactivating its object.
    settings->canvas->setEnabled(false);
}
