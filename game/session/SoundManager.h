#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The game's three audio channels (music, effects, voice) and the shared interface clips.
// Plays only what the player's switches allow; every operation is silent without an instance.
class SoundManager : public engine::Behaviour {
public:
    static inline engine::Ref<SoundManager> instance;

    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<engine::AudioSource> sfxAudioSource;
    engine::Ref<engine::AudioSource> voiceOverAudioSource;
    engine::Ref<engine::AudioClip> menuMusic;
    engine::Ref<engine::AudioClip> musicAudioClip;
    engine::Ref<engine::AudioClip> buttonclick;
    engine::Ref<engine::AudioClip> backbuttonclick;
    engine::Ref<engine::AudioClip> win;
    engine::Ref<engine::AudioClip> fail;
    engine::Ref<engine::AudioClip> grab;
    engine::Ref<engine::AudioClip> drop;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void PlaySfx(engine::AudioClip* clip);
    // Dropped while another line is still being spoken.
    static void PlayVo(engine::AudioClip* clip);
    static void PlayMusic(engine::AudioClip* clip);
    static void StopMusic();
    static void PlayButtonClick();
    static void PlayBackButtonClick();
    static void PlayGrab();
    static void PlayThrow();
    static void PlayWin();
    static void PlayFail();

private:
    // False when nothing could play (no manager, no clip, sound effects off).
    static bool PlayEffect(engine::AudioClip* clip);
};
