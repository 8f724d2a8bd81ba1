#pragma once

#include <string>
#include <vector>

namespace engine {

// Frame times, each from the start of one frame to the start of the next.
class FrameStats {
public:
    FrameStats() { millis_.reserve(1 << 16); }
    void Add(double frameMillis) { millis_.push_back(frameMillis); }
    int frames() const { return static_cast<int>(millis_.size()); }
    double Mean() const;
    double Percentile(double fraction) const;
    // {"frames":…,"frame_ms_mean":…,"frame_ms_p50":…,"frame_ms_p99":…}
    std::string Json() const;

private:
    std::vector<double> millis_;
};

}  // namespace engine
