#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

// The player's three stored switches (music, sound effects, vibration) and the settings panel
// that sets them, with the mute button, the privacy link and the level reset.
class Settings : public engine::Behaviour {
public:
    static inline engine::Ref<Settings> instance;
    // Raised with the new sound-effects switch.
    static inline engine::Event<bool> OnSfxChanged;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> sfxSlider;
    engine::Ref<engine::Slider> vibrationSlider;
    std::string privacyLink;
    engine::Ref<engine::GameObject> SoundIconCross;

    // [SECTION] stored switches, true only when the stored value is 1
    static bool isMusic();
    static void setIsMusic(bool value);
    static bool isSfx();
    static void setIsSfx(bool value);
    static bool isVibration();
    static void setIsVibration(bool value);

    void Awake() override;
    void Start() override;

    // [SECTION] panel
    static void OpenPanel();
    static void ClosePanel();
    // The panel is on screen (its canvas hides it, so its buttons look pressable when it is not).
    static bool IsOpen();
    void OnMusicUpdate(float val);
    void OnSfxUpdate(float val);
    void OnVibrationUpdate(float val);
    void ToggleSounds();
    void DisableSounds();
    void EnableSounds();
    void ResetGame();
    void PrivacyPolicyButton();

private:
    bool PanelOpen() const;
    void ShowSoundCross();
};
