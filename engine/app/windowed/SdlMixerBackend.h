#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"

namespace engine {

// Voices on SDL_mixer channels. Short clips are decoded when first played and converted to the
// device's format, kept while their clip exists and the cache stays under its budget; a long
// encoded clip (music) is streamed as SDL_mixer's one music voice instead of decoded whole.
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
        uint64_t lastStart = 0;
    };
    struct Stream {
        VoiceId voice = 0;
        std::string bytes;  // the backend's own copy: the clip may be unloaded while it plays
        Mix_Music* music = nullptr;
    };
    SdlMixerBackend(int frequency, Uint16 format, int channels);
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    bool StartStream(VoiceId voice, const AudioClip& clip, bool loop, float volume);
    void StopStream();
    void ReleaseGoneClips();
    void KeepWithinBudget();
    void FreeChunk(Mix_Chunk* chunk);
    int ChannelOf(VoiceId voice) const;

    int frequency_;
    Uint16 format_;
    int channels_;
    std::unordered_map<uint64_t, Converted> chunks_;
    size_t chunkBytes_ = 0;
    uint64_t starts_ = 0;
    std::vector<VoiceId> channelVoice_;
    Stream stream_;
};

}  // namespace engine
