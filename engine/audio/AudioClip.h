#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A sound: 16-bit samples interleaved by channel, or an Ogg Vorbis stream kept as it was read
// and decoded only when something asks for its samples. Either way its layout and length are
// known at once, so that timing a sound (the silent backend) never decodes it.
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
    int samples() const { return frames_; }
    float length() const;
    // The samples, decoded on the first call of an encoded clip and kept from then on.
    const std::vector<int16_t>& data() const;
    // The samples without keeping them in the clip: for a backend that holds its own copy.
    std::vector<int16_t> DecodeSamples() const;
    // The Ogg Vorbis bytes of an encoded clip; empty for one made of samples.
    const std::string& encoded() const { return encoded_; }

private:
    AudioClip(std::string name, std::string encoded, int channels, int frequency, int frames);

    mutable std::vector<int16_t> data_;
    std::string encoded_;
    int channels_;
    int frequency_;
    int frames_;
};

}  // namespace engine
