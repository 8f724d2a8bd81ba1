/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. Read walks the chunks and only
 * notes the format fields and where the sample data lies, so the two chunks may come in either
 * order. CheckFormat then accepts or refuses the combination before any size is computed from it,
 * and ConvertSample handles the samples one by one. Each failure sets the error text and returns
 * no sound.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;

uint32_t U32(const unsigned char* p) {
    // The top byte is made unsigned before the shift, since 128 or more shifted by 24 would not
    // fit a signed int. Bytes 10 27 00 00 (hex) give 10000.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Expects a format that passed CheckFormat and bits / 8 readable bytes at p; any integer width
// other than 8, 16 or 24 is read as 32.
int16_t ConvertSample(const unsigned char* p, int format, int bits) {
    if (format == kFormatFloat) {
        float value;
        std::memcpy(&value, p, sizeof value);
        // NaN would pass through the clamp and has no meaningful integer value, so it becomes
        // silence, as do infinities.
        if (!std::isfinite(value)) value = 0.0f;
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned around 128: 0 gives -32768, 128 gives 0 and 255 gives
            // 32512.
            return static_cast<int16_t>((p[0] - 128) * 256);
        case 16:
            return static_cast<int16_t>(U16(p));
        case 24:
            // Wider samples keep their top two bytes: 56 34 12 in file order becomes 0x1234.
            return static_cast<int16_t>(p[1] | (p[2] << 8));
        default:
            return static_cast<int16_t>(p[2] | (p[3] << 8));
    }
}

struct Format {
    int code = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

bool CheckFormat(const Format& format, std::string& error) {
    bool pcm = format.code == kFormatPcm &&
               (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    bool floating = format.code == kFormatFloat && format.bits == 32;
    if (!pcm && !floating) {
        error = "unsupported sample format";
        return false;
    }
    // These limits also keep the frame size above zero for the division in Read, and refuse a rate
    // that turned negative when cast to int.
    if (format.channels < 1 || format.channels > kMaxChannels || format.frequency < 1000 ||
        format.frequency > 384000) {
        error = "bad channel count or sample rate";
        return false;
    }
    return true;
}

}  // namespace

std::optional<DecodedSound> WavReader::Read(const std::string& bytes, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Format format;
    const unsigned char* samples = nullptr;
    size_t sampleBytes = 0;
    // The condition guarantees a whole 8-byte chunk header, so the subtraction for the available
    // bytes cannot wrap.
    for (size_t at = 12; at + 8 <= size;) {
        const unsigned char* chunk = data + at;
        size_t length = U32(chunk + 4);
        size_t available = size - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || length > available) {
                error = "truncated format chunk";
                return std::nullopt;
            }
            format.code = U16(chunk + 8);
            format.channels = U16(chunk + 10);
            format.frequency = static_cast<int>(U32(chunk + 12));
            format.bits = U16(chunk + 22);
            // The extensible form keeps the actual code at offset 24 of the chunk body, hence the
            // need for 26 bytes.
            if (format.code == kFormatExtensible && length >= 26) format.code = U16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = chunk + 8;
            sampleBytes = std::min(length, available);  // a writer that never patched the size
        }
        // Nothing can follow a chunk that claims more than is left, but a data chunk cut short has
        // already been noted and is still used.
        if (length > available) break;
        // RIFF pads chunks to an even size: a length of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    if (format.code == 0 || samples == nullptr) {
        error = "missing format or data chunk";
        return std::nullopt;
    }
    if (!CheckFormat(format, error)) return std::nullopt;
    size_t frameBytes = static_cast<size_t>(format.bits / 8) * format.channels;
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
    // frames.
    size_t frames = sampleBytes / frameBytes;
    DecodedSound sound;
    sound.channels = format.channels;
    sound.frequency = format.frequency;
    sound.samples.resize(frames * format.channels);
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = ConvertSample(samples + i * (format.bits / 8), format.code, format.bits);
    return sound;
}

}  // namespace engine
