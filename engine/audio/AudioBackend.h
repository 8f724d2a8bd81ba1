#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;

// Where voices sound. The audio system decides what plays and for how long; a backend only
// makes it heard. The default one is silent.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
};

class SilentAudioBackend : public AudioBackend {
public:
    void Start(VoiceId, const AudioClip&, bool, float) override {}
    void Stop(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    void SetPaused(bool) override {}
};

// The process's backend: the windowed runner installs the device one, tests keep the silent one.
class Audio {
public:
    static AudioBackend& backend();
    // Null puts the silent backend back.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
