/*
 * Passes playback to the AudioSystem and keeps no playing state of its own. Starting goes through
 * Current(); stopping and queries use Find() and accept null, then doing nothing or answering
 * false and 0.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::Play() {
    AudioSystem::Current().Play(*this);
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Find()) system->Stop(*this);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (oneShot != nullptr) AudioSystem::Current().PlayOneShot(*this, *oneShot, volumeScale);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = AudioSystem::Find();
    return system != nullptr && system->IsPlaying(*this);
}

float AudioSource::time() const {
    AudioSystem* system = AudioSystem::Find();
    return system != nullptr ? system->PlaybackTime(*this) : 0.0f;
}

// Runs on each enabling, so a source that OnDisable stopped plays again.
void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
