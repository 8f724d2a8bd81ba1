/*
 * Keeps a list of voices beside the backend, which is told by voice id to start, stop or change
 * volume. Starting a sound stores its start time and length, and later queries answer from that
 * record and the clock without asking the backend. A voice that has run out stays in the list
 * until PreFrame, Play or Stop drops it, so queries test for that themselves. Pausing freezes the
 * clock that all of this reads.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::~AudioSystem() {
    for (const Voice& voice : voices_)
        Audio::backend().Stop(voice.id);
}

AudioSystem& AudioSystem::Current() {
    return World::Current().System<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    World* world = World::TryCurrent();
    return world != nullptr ? world->FindSystem<AudioSystem>() : nullptr;
}

double AudioSystem::Now() const {
    // A voice started during a pause gets the moment of the pause as its start, so the shift made
    // on resuming is right for it too.
    return paused_ ? pausedAt_ : Time::CurrentClock().unscaledTime;
}

bool AudioSystem::Audible(const Voice& voice, double now) const {
    // A loop never runs out. A plain voice of length 2 started at 10 is audible up to, but not at,
    // 12.
    return voice.source && voice.clip && (voice.loop || now < voice.start + voice.length);
}

float AudioSystem::VolumeOf(const AudioSource& source, float scale) {
    return source.mute ? 0.0f : std::clamp(source.volume * scale * masterVolume, 0.0f, 1.0f);
}

void AudioSystem::Start(AudioSource& source, AudioClip& clip, bool loop, bool oneShot,
                        float volumeScale) {
    Voice voice{nextId_++, &source,       &clip,
                Now(),     clip.length(), loop,
                oneShot,   volumeScale,   VolumeOf(source, volumeScale)};
    Audio::backend().Start(voice.id, clip, loop, voice.sentVolume);
    voices_.push_back(voice);
}

void AudioSystem::Play(AudioSource& source) {
    auto main = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& voice) {
        return !voice.oneShot && voice.source.get() == &source;
    });
    // Only the main voice is replaced; one-shots of the same source play on. The backend is
    // stopped first because erasing the record loses the id.
    if (main != voices_.end()) {
        Audio::backend().Stop(main->id);
        voices_.erase(main);
    }
    if (source.clip) Start(source, *source.clip, source.loop, false, 1.0f);
}

void AudioSystem::PlayOneShot(AudioSource& source, AudioClip& clip, float volumeScale) {
    Start(source, clip, false, true, volumeScale);
}

void AudioSystem::Stop(AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& voice) {
        if (voice.source.get() != &source) return false;
        Audio::backend().Stop(voice.id);
        return true;
    });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    double now = Now();
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& voice) {
        return voice.source.get() == &source && Audible(voice, now);
    });
}

float AudioSystem::PlaybackTime(const AudioSource& source) const {
    double now = Now();
    for (const Voice& voice : voices_) {
        if (voice.oneShot || voice.source.get() != &source || !Audible(voice, now)) continue;
        double elapsed = now - voice.start;
        // A loop of length 2 started at 10 reports 1 at time 15. The length test keeps fmod from
        // dividing by zero, which would give NaN.
        if (voice.loop && voice.length > 0.0) elapsed = std::fmod(elapsed, voice.length);
        return static_cast<float>(elapsed);
    }
    return 0.0f;
}

void AudioSystem::SetPaused(bool paused) {
    // A second pause must not get past here: it would overwrite pausedAt_ and lose the time
    // already spent paused.
    if (paused == paused_) return;
    double now = Time::CurrentClock().unscaledTime;
    if (paused) {
        pausedAt_ = now;
    } else {
        // Paused at 12 and resumed at 20, a voice started at 10 moves to 18, so its elapsed time
        // is still 2.
        for (Voice& voice : voices_)
            voice.start += now - pausedAt_;
    }
    paused_ = paused;
    Audio::backend().SetPaused(paused);
}

void AudioSystem::PreFrame() {
    double now = Now();
    std::erase_if(voices_, [&](Voice& voice) {
        // This has to come before the volume step, which dereferences the source: a voice whose
        // source is gone is dropped here.
        if (!Audible(voice, now)) {
            Audio::backend().Stop(voice.id);
            return true;
        }
        float volume = VolumeOf(*voice.source, voice.volumeScale);
        if (volume != voice.sentVolume) {
            voice.sentVolume = volume;
            Audio::backend().SetVolume(voice.id, volume);
        }
        return false;
    });
}

}  // namespace engine
