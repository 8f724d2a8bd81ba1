#include "scenes/game/SettingsPanel.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/session/Settings.h"
#include "scenes/game/SceneKit.h"
#include "sdk/core/SdkConfig.h"

using namespace engine;
using namespace scenekit;

namespace {

constexpr int kPanelSortingOrder = 100;

// A two-position switch: a pill whose knob sits left (off) or right (on).
Slider* Toggle(Transform& card, const char* name, const char* word, const char* icon, float y) {
    RectTransform* row = UiBox(name, card, {0.5f, 1.0f}, {0, y}, {460, 84});
    Icon(*UiBox("Icon", row->transform(), {0.0f, 0.5f}, {40, 0}, {64, 64}), icon);
    Label(*UiBox("Word", row->transform(), {0.0f, 0.5f}, {170, 0}, {170, 60}), word, 32,
          palette::cream, TextAnchor::MiddleLeft);
    RectTransform* track = UiBox("Switch", row->transform(), {1.0f, 0.5f}, {-80, 0}, {140, 56});
    Image* back = Card(*track, palette::ink.WithAlpha(0.85f), 28, palette::gold, 3);
    back->raycastTarget = true;
    RectTransform* fill = UiBox("Fill", track->transform(), {0, 0}, {0, 0}, {0, 0});
    Card(*fill, palette::green, 28);
    RectTransform* knob = UiBox("Knob", track->transform(), {0.5f, 0.5f}, {0, 0}, {50, 50});
    Card(*knob, palette::cream, 25);
    auto* slider = track->gameObject().AddComponent<Slider>();
    slider->wholeNumbers = true;
    slider->fillRect = fill;
    slider->handleRect = knob;
    return slider;
}

}  // namespace

void BuildSettingsPanel() {
    GameObject* root = ScreenCanvas("Settings", kPanelSortingOrder);
    auto* settings = root->AddComponent<Settings>();
    settings->canvas = root->GetComponent<Canvas>();
    settings->privacyLink = sdk::SdkConfig::String("game", "/privacyLink");
    Transform& screen = root->transform();
    Card(*FullScreen("Dim", screen), palette::ink.WithAlpha(0.6f), 0)->raycastTarget = true;

    RectTransform* card = UiBox("Card", screen, {0.5f, 0.5f}, {0, 0}, {560, 600});
    Card(*card, palette::navy, 36, palette::gold, 5);
    Label(*UiBox("Title", card->transform(), {0.5f, 1.0f}, {0, -56}, {500, 70}), "SETTINGS", 50,
          palette::gold, TextAnchor::MiddleCenter, 4);
    Ref<Settings> self(settings);
    Slider* music = Toggle(card->transform(), "Music", "Music", "icons/music_on", -150);
    Slider* sfx = Toggle(card->transform(), "Sound", "Sound", "icons/sound_on", -245);
    Slider* vibration =
        Toggle(card->transform(), "Vibration", "Vibration", "icons/vibration_on", -340);
    music->onValueChanged.Add([self](float value) { self->OnMusicUpdate(value); }, self);
    sfx->onValueChanged.Add([self](float value) { self->OnSfxUpdate(value); }, self);
    vibration->onValueChanged.Add([self](float value) { self->OnVibrationUpdate(value); }, self);
    settings->musicSlider = music;
    settings->sfxSlider = sfx;
    settings->vibrationSlider = vibration;

    Button* mute = RoundButton(card->transform(), "Mute", "", "icons/sound_on", {0.0f, 1.0f},
                               {66, -56}, 76, palette::crimson);
    mute->onClick.Add([self] { self->ToggleSounds(); }, self);
    RectTransform* cross = UiBox("Cross", mute->transform(), {0.5f, 0.5f}, {0, 0}, {76, 76});
    Icon(*cross, "icons/close");
    settings->SoundIconCross = &cross->gameObject();

    Button* close = RoundButton(card->transform(), "Close", "", "icons/close", {1.0f, 1.0f},
                                {-56, -56}, 76, palette::red);
    close->onClick.Add([] { Settings::ClosePanel(); });
    Button* privacy = WideButton(card->transform(), "Privacy", "PRIVACY", {0.5f, 0.0f}, {-128, 70},
                                 {230, 76}, palette::crimson, 28);
    privacy->onClick.Add([self] { self->PrivacyPolicyButton(); }, self);
    Button* reset = WideButton(card->transform(), "Reset", "RESET LEVEL", {0.5f, 0.0f}, {128, 70},
                               {230, 76}, Color::FromRGBA8(52, 96, 200), 28);
    reset->onClick.Add([self] { self->ResetGame(); }, self);
    settings->canvas->setEnabled(false);
}
