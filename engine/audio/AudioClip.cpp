#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

// Last: the decoder's header defines one-letter macros.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

namespace {

std::optional<DecodedSound> ReadVorbis(const std::string& bytes) {
    int channels = 0, frequency = 0;
    short* output = nullptr;
    int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &channels, &frequency, &output);
    if (frames < 0 || output == nullptr || channels < 1) {
        std::free(output);
        return std::nullopt;
    }
    DecodedSound sound;
    sound.channels = channels;
    sound.frequency = frequency;
    sound.samples.assign(output, output + static_cast<size_t>(frames) * channels);
    std::free(output);
    return sound;
}

}  // namespace

AudioClip::AudioClip(std::string clipName, std::vector<int16_t> samples, int channels,
                     int frequency)
    : Object(std::move(clipName)),
      data_(std::move(samples)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 44100) {}

int AudioClip::samples() const {
    return static_cast<int>(data_.size() / static_cast<size_t>(channels_));
}

float AudioClip::length() const {
    return static_cast<float>(samples()) / static_cast<float>(frequency_);
}

std::unique_ptr<AudioClip> AudioClip::Decode(const std::string& bytes, std::string name) {
    std::optional<DecodedSound> sound;
    std::string error = "not a WAV or Ogg Vorbis file";
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
        sound = ReadVorbis(bytes);
        if (!sound) error = "broken Ogg Vorbis stream";
    } else {
        sound = WavReader::Read(bytes, error);
    }
    if (!sound) {
        Log::Warning("Audio clip '{}' cannot be read: {}", name, error);
        return nullptr;
    }
    return std::make_unique<AudioClip>(std::move(name), std::move(sound->samples), sound->channels,
                                       sound->frequency);
}

std::unique_ptr<AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Warning("Audio clip '{}' cannot be opened", path.string());
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return Decode(bytes.str(), path.stem().string());
}

void AudioClip::RegisterLoader() {
    Resources::RegisterLoader<AudioClip>({"wav", "ogg"}, [](const AssetFile& file) {
        std::string name = file.path.substr(file.path.find_last_of('/') + 1);
        return Decode(file.bytes, name);
    });
}

}  // namespace engine
