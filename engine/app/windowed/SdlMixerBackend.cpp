/*
 * Plays the engine's voices through SDL_mixer in one of two ways. Start first offers a clip to
 * StartStream, which plays long encoded clips through the single music slot; the others are
 * converted by ChunkOf to the device's format, cached in chunks_ by handle and played on one of
 * the mixer's channels. channelVoice_ holds the voice last started on each channel, and stream_
 * the one on the music slot, so Stop and SetVolume can find a voice again. Cached clips are freed
 * when their object is gone or the cache outgrows its budget.
 */
#include "engine/app/windowed/SdlMixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 32;
// Clips at least this long are streamed rather than decoded whole.
constexpr float kStreamSeconds = 10.0f;
// Converted effects beyond this are dropped, least recently started first (and decoded again
// when played again): a mono 22 kHz effect grows fourfold at 48 kHz stereo.
constexpr size_t kChunkBudgetBytes = size_t(8) << 20;

// Scales 0…1 to the mixer's 0…128, rounded: 0.5 gives 64.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

uint64_t Key(ObjectHandle handle) {
    return (static_cast<uint64_t>(handle.generation) << 32) | handle.index;
}

}  // namespace

// The object is built only after both the subsystem and the device are open, so the destructor can
// close both without checking. A failed device undoes the subsystem init before returning null.
std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no audio device ({}); the game is silent", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("Audio: cannot open the device ({}); the game is silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Reads back what the device really uses, which may differ from the request; ChunkOf converts
    // to these values, as raw chunks are played without conversion.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(frequency, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int frequency, Uint16 format, int channels)
    : frequency_(frequency), format_(format), channels_(channels), channelVoice_(kChannels, 0) {}

SdlMixerBackend::~SdlMixerBackend() {
    // Music and channels stop before their memory goes, and the device closes last.
    StopStream();
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : chunks_)
        Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkOf(const AudioClip& clip) {
    // This creates the entry before there is a chunk, so the failure paths below erase it; the
    // clip is then tried afresh the next time it is played.
    Converted& converted = chunks_[Key(clip.handle())];
    converted.lastStart = ++starts_;
    if (converted.chunk != nullptr) return converted.chunk;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(),
                          format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        Log::Warning("Audio: cannot convert '{}' ({})", clip.name, SDL_GetError());
        chunks_.erase(Key(clip.handle()));
        return nullptr;
    }
    std::vector<int16_t> samples = clip.DecodeSamples();
    size_t sourceBytes = samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer needs room for the largest intermediate result,
    // len_mult times the source. One second of mono 16-bit sound at 22050 Hz is 44100 bytes and
    // ends as 192000 at 48 kHz stereo.
    converted.bytes.resize(sourceBytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(converted.bytes.data(), samples.data(), sourceBytes);
    cvt.buf = converted.bytes.data();
    cvt.len = static_cast<int>(sourceBytes);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        Log::Warning("Audio: cannot convert '{}' ({})", clip.name, SDL_GetError());
        chunks_.erase(Key(clip.handle()));
        return nullptr;
    }
    // Trimmed before the chunk is made: the chunk points into `bytes` without owning it, and
    // resizing afterwards could move the samples.
    converted.bytes.resize(static_cast<size_t>(cvt.needed != 0 ? cvt.len_cvt : cvt.len));
    converted.bytes.shrink_to_fit();
    chunkBytes_ += converted.bytes.size();
    converted.chunk =
        Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
    return converted.chunk;
}

// Returning false sends Start to the decoded path, so a second long clip still plays while the
// music slot is busy. A clip of 9.9 seconds is never streamed, one of 10 is if it has encoded
// data.
bool SdlMixerBackend::StartStream(VoiceId voice, const AudioClip& clip, bool loop, float volume) {
    if (clip.encoded().empty() || clip.length() < kStreamSeconds) return false;
    if (stream_.music != nullptr && Mix_PlayingMusic()) return false;  // one music voice only
    StopStream();
    stream_.bytes = clip.encoded();
    // The mixer reads from these bytes as it plays, so they must outlast the music; StopStream
    // frees the music before clearing stream_. The 1 below hands `source` to the mixer to close.
    SDL_RWops* source = SDL_RWFromConstMem(stream_.bytes.data(), int(stream_.bytes.size()));
    stream_.music = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
    // Music counts plays, so 1 means once; Mix_PlayChannel in Start counts repeats, so there 0
    // means once. -1 loops forever in both.
    if (stream_.music == nullptr || Mix_PlayMusic(stream_.music, loop ? -1 : 1) != 0) {
        Log::Warning("Audio: cannot stream '{}' ({})", clip.name, Mix_GetError());
        StopStream();
        return false;
    }
    stream_.voice = voice;
    Mix_VolumeMusic(MixVolume(volume));
    return true;
}

void SdlMixerBackend::StopStream() {
    if (stream_.music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(stream_.music);
    }
    stream_ = {};
}

// Channels still using the chunk are halted first, because callers erase the entry, and its
// samples with it, right afterwards.
void SdlMixerBackend::FreeChunk(Mix_Chunk* chunk) {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(chunk);
}

void SdlMixerBackend::ReleaseGoneClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        ObjectHandle handle{static_cast<uint32_t>(it->first),
                            static_cast<uint32_t>(it->first >> 32)};
        if (Object::Resolve(handle) != nullptr) {
            ++it;
            continue;
        }
        FreeChunk(it->second.chunk);
        chunkBytes_ -= it->second.bytes.size();
        it = chunks_.erase(it);
    }
}

void SdlMixerBackend::KeepWithinBudget() {
    while (chunkBytes_ > kChunkBudgetBytes) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            bool sounding = false;
            for (int channel = 0; channel < kChannels && !sounding; ++channel)
                sounding = Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk;
            // Among entries with lastStart 5, 9 and 12, where 5 is sounding, 9 is the one picked.
            if (!sounding &&
                (oldest == chunks_.end() || it->second.lastStart < oldest->second.lastStart))
                oldest = it;
        }
        if (oldest == chunks_.end()) return;  // everything kept is sounding now
        FreeChunk(oldest->second.chunk);
        chunkBytes_ -= oldest->second.bytes.size();
        chunks_.erase(oldest);
    }
}

// The position in channelVoice_ is the channel number. A finished sound's voice stays listed until
// its channel is used again.
int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlMixerBackend::Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) {
    ReleaseGoneClips();
    if (StartStream(voice, clip, loop, volume)) return;
    Mix_Chunk* chunk = ChunkOf(clip);
    KeepWithinBudget();
    if (chunk == nullptr) return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return;  // every channel busy: this one goes unheard
    // Overwrites the voice that used this channel before, so late calls for that voice no longer
    // reach the new sound.
    channelVoice_[channel] = voice;
    // A channel keeps its volume from one sound to the next, so it is set at every start.
    Mix_Volume(channel, MixVolume(volume));
}

void SdlMixerBackend::Stop(VoiceId voice) {
    if (voice == stream_.voice) {
        StopStream();
        return;
    }
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    // Clearing the slot makes later calls for this voice find no channel.
    channelVoice_[channel] = 0;
    Mix_HaltChannel(channel);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    if (voice == stream_.voice && stream_.music != nullptr) Mix_VolumeMusic(MixVolume(volume));
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlMixerBackend::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace engine
