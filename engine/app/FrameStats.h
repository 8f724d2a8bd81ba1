#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// Frame times, each from the start of one frame to the start of the next, in constant memory
// however long the run: the count, sum, minimum and maximum are exact, and percentiles come
// from a histogram whose buckets are 1 µs wide below 1 ms and under 0.2 % of their value above,
// up to 71 minutes (longer frames count as that).
class FrameStats {
public:
    void Add(double frameMillis);
    int64_t frames() const { return frames_; }
    double Mean() const;
    double Percentile(double fraction) const;
    // {"frames":…,"frame_ms_mean":…,"frame_ms_p50":…,"frame_ms_p99":…}
    std::string Json() const;

private:
    static constexpr int kExactBuckets = 1024;
    static constexpr int kStepsPerDoubling = 512;
    static constexpr int kDoublings = 22;
    static constexpr int kBuckets = kExactBuckets + kDoublings * kStepsPerDoubling;

    static int BucketOf(uint64_t micros);
    // The middle of a bucket, in microseconds.
    static double MiddleOf(int bucket);

    std::array<uint64_t, kBuckets> counts_{};
    int64_t frames_ = 0;
    double sum_ = 0.0;
    double min_ = 0.0;
    double max_ = 0.0;
};

}  // namespace engine
