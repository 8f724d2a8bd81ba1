/*
 * One manager outlives scene changes, and the static calls reach its audio sources through the
 * shared instance. The first to awake keeps that place and later ones destroy themselves. Each
 * play call reads the stored switch at that moment, so a change in the settings applies from the
 * next sound on.
 */
#include "game/session/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/session/Settings.h"

void SoundManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
    // A duplicate whose Start still runs must not restart the music.
    if (instance.get() != this) return;
    // Remembered as the current track, which the settings play again when music is switched back
    // on.
    musicAudioClip = menuMusic;
    PlayMusic(menuMusic.get());
}

void SoundManager::OnDestroy() {
    // Only the owner clears the instance; a duplicate being destroyed must leave the real one in
    // place.
    if (instance.get() == this) instance.Reset();
}

// The game's effects leave a line in the log (scripts and tests follow what happened by it);
// the shared clicks and whooshes of the controls do not.
void SoundManager::PlaySfx(engine::AudioClip* clip) {
    // A sound that was not played leaves no line in the log.
    if (!PlayEffect(clip)) return;
    engine::Log::Info("Sfx {}", clip->name);
}

bool SoundManager::PlayEffect(engine::AudioClip* clip) {
    if (!instance || clip == nullptr || !Settings::isSfx() || !instance->sfxAudioSource)
        return false;
    instance->sfxAudioSource->PlayOneShot(clip);
    return true;
}

void SoundManager::PlayVo(engine::AudioClip* clip) {
    // Voice lines have no switch of their own and obey the sound-effects one.
    if (!instance || clip == nullptr || !Settings::isSfx()) return;
    engine::AudioSource* voice = instance->voiceOverAudioSource.get();
    if (voice == nullptr || voice->isPlaying()) return;
    voice->clip = clip;
    voice->Play();
}

void SoundManager::PlayMusic(engine::AudioClip* clip) {
    // With music off the clip is not even assigned, so switching music on later needs a new call.
    if (!instance || !Settings::isMusic() || !instance->musicAudioSource) return;
    engine::AudioSource& music = *instance->musicAudioSource;
    music.loop = true;
    music.clip = clip;
    music.Play();
}

void SoundManager::StopMusic() {
    // No switch is tested here: the settings store "off" before they call this.
    if (instance && instance->musicAudioSource) instance->musicAudioSource->Stop();
}

void SoundManager::PlayButtonClick() {
    if (instance) PlayEffect(instance->buttonclick.get());
}

void SoundManager::PlayBackButtonClick() {
    if (instance) PlayEffect(instance->backbuttonclick.get());
}

void SoundManager::PlayGrab() {
    if (instance) PlayEffect(instance->grab.get());
}

void SoundManager::PlayThrow() {
    if (instance) PlayEffect(instance->drop.get());
}

void SoundManager::PlayWin() {
    // Goes through PlaySfx, unlike the clicks, so the result of a level shows in the log.
    if (instance) PlaySfx(instance->win.get());
}

void SoundManager::PlayFail() {
    if (instance) PlaySfx(instance->fail.get());
}
