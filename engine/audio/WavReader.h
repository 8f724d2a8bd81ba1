#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DecodedSound {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;
    int frequency = 0;
};

// RIFF/WAVE parsing, with every size checked against the bytes at hand: asset files are
// outside input.
class WavReader {
public:
    // Null with `error` set when the bytes are not a WAV file this reader understands.
    static std::optional<DecodedSound> Read(const std::string& bytes, std::string& error);
};

}  // namespace engine
