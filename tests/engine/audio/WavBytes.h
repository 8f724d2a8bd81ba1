/*
 * Builds WAV input for the audio tests: a 44-byte header with little-endian numbers, then the
 * sample bytes. Tests damage the result by offset, with the fmt chunk size at byte 16 and the data
 * size at byte 40, so the header layout must stay as it is.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

// A RIFF/WAVE file in memory with `frames` frames of silence-free ramp samples.
inline std::string WavBytes(int channels, int frequency, int bits, int frames, int format = 1) {
    auto u32 = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::string& out, uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    uint32_t dataBytes = static_cast<uint32_t>(frames * channels * bits / 8);
    std::string out = "RIFF";
    // The RIFF size leaves out the first 8 bytes: 44 - 8 = 36.
    u32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    u32(out, 16);
    u16(out, static_cast<uint16_t>(format));
    u16(out, static_cast<uint16_t>(channels));
    u32(out, static_cast<uint32_t>(frequency));
    u32(out, static_cast<uint32_t>(frequency * channels * bits / 8));
    u16(out, static_cast<uint16_t>(channels * bits / 8));
    u16(out, static_cast<uint16_t>(bits));
    out += "data";
    u32(out, dataBytes);
    // Only the low byte is kept, so the ramp wraps: byte 37 is 259 - 256 = 3.
    for (uint32_t i = 0; i < dataBytes; ++i)
        out.push_back(static_cast<char>(i * 7));
    return out;
}

}  // namespace engine::testing
