#pragma once

#include <cstdint>

namespace sdk::ads {

// The stand-ins' own random source (fill, failures, early closes), apart from the game's, so
// that ads never shift the game's random sequence. Seeded by "ads.seed".
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(0x9E3779B97F4A7C15ULL ^ seed) {}

    // True with probability `share` (0 never, 1 always).
    bool Roll(double share) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        double value = static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
        return value < share;
    }

private:
    uint64_t state_;
};

}  // namespace sdk::ads
