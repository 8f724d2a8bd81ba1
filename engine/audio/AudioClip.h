#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A sound in memory: 16-bit samples, interleaved by channel.
class AudioClip : public Object {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

    // WAV (PCM of 8, 16, 24 or 32 bits, or 32-bit float) or Ogg Vorbis bytes; null and a
    // warning when they cannot be read.
    static std::unique_ptr<AudioClip> Decode(const std::string& bytes, std::string name);
    static std::unique_ptr<AudioClip> LoadFromFile(const std::filesystem::path& path);
    // Lets Resources::Load<AudioClip>("Sounds/click") read .wav and .ogg files of the current
    // World's assets folder.
    static void RegisterLoader();

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample of every channel).
    int samples() const;
    float length() const;
    const std::vector<int16_t>& data() const { return data_; }

private:
    std::vector<int16_t> data_;
    int channels_;
    int frequency_;
};

}  // namespace engine
