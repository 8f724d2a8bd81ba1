/*
 * The switches live in the preferences store and are read from it on every call, so nothing here
 * can go stale. The slider handlers store the new value first and then act on it, since the sound
 * manager consults the same switches before playing. The static panel calls reach the canvas
 * through the instance, which survives scene changes.
 */
#include "game/session/Settings.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "game/session/SoundManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/Placement.h"

using engine::Prefs;

namespace {

constexpr const char* kMusicKey = "Music";
constexpr const char* kSfxKey = "Sfx";
constexpr const char* kVibrationKey = "Vibration";
constexpr const char* kLevelKey = "Level";

bool ReadSwitch(const char* key) {
    // A key never stored counts as on, so a new player starts with all three switches on.
    return Prefs::GetInt(key, 1) == 1;
}
void WriteSwitch(const char* key, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
}
float SliderValue(bool on) {
    return on ? 1.0f : 0.0f;
}

}  // namespace

bool Settings::isMusic() {
    return ReadSwitch(kMusicKey);
}
void Settings::setIsMusic(bool value) {
    WriteSwitch(kMusicKey, value);
}
bool Settings::isSfx() {
    return ReadSwitch(kSfxKey);
}
void Settings::setIsSfx(bool value) {
    WriteSwitch(kSfxKey, value);
}
bool Settings::isVibration() {
    return ReadSwitch(kVibrationKey);
}
void Settings::setIsVibration(bool value) {
    WriteSwitch(kVibrationKey, value);
}

void Settings::Awake() {
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void Settings::Start() {
    // Without notifying: starting up must neither click nor restart the music.
    if (musicSlider) musicSlider->SetValueWithoutNotify(SliderValue(isMusic()));
    if (sfxSlider) sfxSlider->SetValueWithoutNotify(SliderValue(isSfx()));
    if (vibrationSlider) vibrationSlider->SetValueWithoutNotify(SliderValue(isVibration()));
    ShowSoundCross();
}

// [SECTION] panel

void Settings::OpenPanel() {
    SoundManager::PlayButtonClick();
    if (instance && instance->canvas) instance->canvas->setEnabled(true);
    if (AdsManager::instance) AdsManager::instance->ShowMRec(Placement::SettingPanel);
}

void Settings::ClosePanel() {
    if (instance && instance->canvas) instance->canvas->setEnabled(false);
    if (AdsManager::instance) AdsManager::instance->HideMRec();
    SoundManager::PlayBackButtonClick();
}

bool Settings::IsOpen() {
    return instance && instance->PanelOpen();
}

bool Settings::PanelOpen() const {
    return canvas && canvas->enabled();
}

void Settings::OnMusicUpdate(float val) {
    // Only exactly 1 means on; a slider left at 0.5 would store off.
    setIsMusic(val == 1.0f);
    if (!isMusic()) {
        SoundManager::StopMusic();
    } else if (SoundManager::instance) {
        // PlayMusic refuses while the switch is off, so this works only because the new value is
        // already stored.
        SoundManager::PlayMusic(SoundManager::instance->musicAudioClip.get());
    }
    SoundManager::PlayButtonClick();
}

void Settings::OnSfxUpdate(float val) {
    setIsSfx(val == 1.0f);
    // Listeners are told after the switch is stored, so those that read isSfx see the same value
    // they are handed.
    OnSfxChanged.Invoke(isSfx());
    if (PanelOpen()) SoundManager::PlayButtonClick();
}

void Settings::OnVibrationUpdate(float val) {
    setIsVibration(val == 1.0f);
    if (PanelOpen()) SoundManager::PlayButtonClick();
}

void Settings::ToggleSounds() {
    // The effects switch alone decides the direction: with effects off and music on, a press turns
    // both on.
    if (isSfx()) {
        DisableSounds();
    } else {
        EnableSounds();
    }
    ShowSoundCross();
}

void Settings::DisableSounds() {
    if (SoundIconCross) SoundIconCross->SetActive(true);
    // Both switches are stored before either handler runs, so a listener to OnSfxChanged already
    // finds the music switch in its new state too. The handlers then raise the event and stop the
    // music.
    setIsSfx(false);
    setIsMusic(false);
    OnSfxUpdate(0.0f);
    OnMusicUpdate(0.0f);
}

void Settings::EnableSounds() {
    setIsSfx(true);
    setIsMusic(true);
    // The handlers are still needed after the stores: they raise the event and start the music
    // again.
    OnSfxUpdate(1.0f);
    OnMusicUpdate(1.0f);
}

void Settings::ShowSoundCross() {
    // The cross follows the effects switch only; music turned off by its own slider does not bring
    // it up.
    if (SoundIconCross) SoundIconCross->SetActive(!isSfx());
}

void Settings::ResetGame() {
    // Only the level is forgotten; money and the three switches stay. The reload then makes the
    // scene read the level afresh.
    Prefs::DeleteKey(kLevelKey);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void Settings::PrivacyPolicyButton() {
    SoundManager::PlayButtonClick();
    engine::Platform::browser().OpenUrl(privacyLink);
}
