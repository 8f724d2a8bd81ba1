#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Plays clips from one object. Play() replaces what the source plays with its clip; one-shots
// overlap it and each other. isPlaying holds while anything the source started can still be
// heard, judged by real time and the clips' lengths, with a device or without one. Disabling the
// source stops it.
class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  // plays whenever it becomes enabled and active
    bool mute = false;
    float volume = 1.0f;

    void Play();
    void Stop();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    // Seconds into the clip started by Play(), 0 when it is not playing.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
