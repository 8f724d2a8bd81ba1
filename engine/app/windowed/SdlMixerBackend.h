#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"

namespace engine {

// Voices on SDL_mixer channels. Clips are converted to the device's format once and kept while
// their clip exists.
class SdlMixerBackend : public AudioBackend {
public:
    // Null (and a warning) when no audio device opens; the game then stays silent.
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;

    void Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;

private:
    struct Converted {
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    SdlMixerBackend(int frequency, Uint16 format, int channels);
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    void ReleaseGoneClips();
    int ChannelOf(VoiceId voice) const;

    int frequency_;
    Uint16 format_;
    int channels_;
    std::unordered_map<uint64_t, Converted> chunks_;
    std::vector<VoiceId> channelVoice_;
};

}  // namespace engine
