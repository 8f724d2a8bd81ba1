/*
 * Plays the loop only while both the effect and the sound-effects setting are on. SetOn stores the
 * first, the event subscribed in Awake reports changes of the second, and both end in SfxUpdate.
 */
#include "game/props/LoopingSound.h"

#include "engine/core/Log.h"
#include "engine/core/Wired.h"
#include "game/session/Settings.h"

void LoopingSound::Awake() {
    if (!source) source = GetComponent<engine::AudioSource>();
    if (!engine::Wired(*this, {{"source", source}})) return;
    source->loop = true;
    if (!listening_)
        listening_ = Settings::OnSfxChanged.Add([this](bool sfxOn) { SfxUpdate(sfxOn); }, this);
}

void LoopingSound::OnDestroy() {
    Settings::OnSfxChanged.Remove(listening_);
    listening_ = {};
}

void LoopingSound::SetOn(bool on) {
    on_ = on;
    SfxUpdate(Settings::isSfx());
}

void LoopingSound::SfxUpdate(bool sfxOn) {
    if (!source) return;
    bool sounding = on_ && sfxOn;
    // A loop that is already playing is left alone, so a repeated SetOn(true) does not start it
    // over.
    if (sounding && !source->isPlaying()) {
        if (source->clip) engine::Log::Info("Sfx loop {}", source->clip->name);
        source->Play();
    } else if (!sounding && source->isPlaying()) {
        source->Stop();
    }
}
