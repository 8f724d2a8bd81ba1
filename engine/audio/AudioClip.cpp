/*
 * Turns sound file bytes into clips by two routes. WAV data is unpacked to samples at once, while
 * an Ogg Vorbis stream is stored as it is, with only its header and last page read for layout and
 * length. For such a clip an empty data_ beside a filled encoded_ means not decoded yet; data()
 * fills it and keeps it, DecodeSamples() hands out a result without storing it. Failures to read
 * give a warning and null.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

// Last: the decoder's header defines one-letter macros.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

namespace {

struct VorbisHeader {
    int channels = 0;
    int frequency = 0;
    int frames = 0;
};

// Starts at the highest byte and shifts down to the lowest: 44 AC 00 00 (hex) becomes 0xAC44, or
// 44100. The unsigned cast stops bytes above 7F from sign-extending over the rest. The caller
// checks the range first.
uint64_t ReadLittleEndian(const std::string& bytes, size_t at, int size) {
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return value;
}

// The stream's layout from its identification header on the first page, and its length from
// the granule position of the last page, without setting up a decoder. Every offset is checked:
// asset files are outside input.
std::optional<VorbisHeader> ReadVorbisHeader(const std::string& bytes) {
    constexpr size_t kPageHeader = 27;      // up to the segment table
    constexpr size_t kIdentification = 16;  // packet type, "vorbis", version, channels, rate
    if (bytes.size() < kPageHeader + 1) return std::nullopt;
    // Byte 26 counts the entries of the segment table, one byte each, and the packet follows it:
    // with one segment it starts at 28.
    size_t packet = kPageHeader + static_cast<unsigned char>(bytes[26]);
    if (bytes.size() < packet + kIdentification || bytes.compare(packet, 7, "\x01vorbis") != 0)
        return std::nullopt;
    int channels = static_cast<unsigned char>(bytes[packet + 11]);
    auto frequency = static_cast<int64_t>(ReadLittleEndian(bytes, packet + 12, 4));
    // The search runs from the end because the last page's granule position gives the total number
    // of frames.
    size_t last = bytes.rfind("OggS");
    if (last == std::string::npos || bytes.size() < last + kPageHeader) return std::nullopt;
    auto frames = static_cast<int64_t>(ReadLittleEndian(bytes, last + 6, 8));
    // Both numbers are still 64-bit here, so oversized values are refused before the narrowing
    // casts. A granule position of all one bits reads as -1 and fails too. The lower bound on
    // frequency keeps length() from dividing by zero.
    if (channels < 1 || frequency < 1 || frequency > 384000 || frames < 1 || frames > INT32_MAX)
        return std::nullopt;
    return VorbisHeader{channels, static_cast<int>(frequency), static_cast<int>(frames)};
}

// Gives an empty vector when decoding fails. The decoder counts frames per channel, so 1000 stereo
// frames copy 2000 values. It allocates the output with malloc, hence the free, which accepts
// null.
std::vector<int16_t> DecodeVorbis(const std::string& bytes) {
    int channels = 0, frequency = 0;
    short* output = nullptr;
    int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &channels, &frequency, &output);
    std::vector<int16_t> samples;
    if (frames > 0 && output != nullptr && channels > 0)
        samples.assign(output, output + static_cast<size_t>(frames) * channels);
    std::free(output);
    return samples;
}

}  // namespace

// Bad layout values fall back to mono and 44100, so neither division by them can hit zero. frames_
// is computed from data_ and channels_, which must stay declared before it. A partial last frame
// is not counted: 5 stereo samples make 2 frames.
AudioClip::AudioClip(std::string clipName, std::vector<int16_t> samples, int channels,
                     int frequency)
    : Object(std::move(clipName)),
      data_(std::move(samples)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 44100),
      frames_(static_cast<int>(data_.size() / static_cast<size_t>(channels_))) {}

AudioClip::AudioClip(std::string clipName, std::string encoded, int channels, int frequency,
                     int frames)
    : Object(std::move(clipName)),
      encoded_(std::move(encoded)),
      channels_(channels),
      frequency_(frequency),
      frames_(frames) {}

float AudioClip::length() const {
    return static_cast<float>(frames_) / static_cast<float>(frequency_);
}

const std::vector<int16_t>& AudioClip::data() const {
    // The encoded bytes stay after decoding, so encoded() keeps working. If decoding yields
    // nothing, data_ stays empty and the next call tries again.
    if (data_.empty() && !encoded_.empty()) data_ = DecodeVorbis(encoded_);
    return data_;
}

std::vector<int16_t> AudioClip::DecodeSamples() const {
    return data_.empty() && !encoded_.empty() ? DecodeVorbis(encoded_) : data_;
}

std::unique_ptr<AudioClip> AudioClip::Decode(const std::string& bytes, std::string name) {
    // The format is chosen by the leading bytes, not the file extension, so Ogg data in a file
    // named .wav still loads.
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
        std::optional<VorbisHeader> header = ReadVorbisHeader(bytes);
        if (!header) {
            Log::Warning("Audio clip '{}' cannot be read: broken Ogg Vorbis stream", name);
            return nullptr;
        }
        // Plain new, since make_unique cannot reach the private constructor.
        return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), bytes, header->channels,
                                                        header->frequency, header->frames));
    }
    std::string error = "not a WAV or Ogg Vorbis file";
    std::optional<DecodedSound> sound = WavReader::Read(bytes, error);
    if (!sound) {
        Log::Warning("Audio clip '{}' cannot be read: {}", name, error);
        return nullptr;
    }
    return std::make_unique<AudioClip>(std::move(name), std::move(sound->samples), sound->channels,
                                       sound->frequency);
}

// Bypasses the resource cache: each call reads the file again and gives the caller a clip of its
// own, named after the file without its extension.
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
        // "Sounds/click" gives "click". Without a slash, npos + 1 wraps to 0 and the whole path is
        // the name.
        std::string name = file.path.substr(file.path.find_last_of('/') + 1);
        return Decode(file.bytes, name);
    });
}

}  // namespace engine
