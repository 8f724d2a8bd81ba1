/*
 * Sorts frame times into a fixed histogram beside running totals. Add updates both, Percentile
 * walks the buckets upwards until enough frames are counted, and Json gathers the results.
 */
#include "engine/app/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// This cap lands in the last bucket: shift 22 and step 511 give 1024 + 21 * 512 + 511 = 12287,
// with kBuckets at 12288.
constexpr uint64_t kLongestMicros = (uint64_t{1} << 32) - 1;

}  // namespace

// Below kExactBuckets µs one bucket per µs; above, each doubling [2^k, 2^(k+1)) is cut into
// kStepsPerDoubling equal steps.
int FrameStats::BucketOf(uint64_t micros) {
    if (micros < kExactBuckets) return static_cast<int>(micros);
    // For 3000 µs the shift is 12 - 10 = 2, the step 750 - 512 = 238 and the bucket 1024 + 512 +
    // 238 = 1774.
    int shift = std::bit_width(micros) - std::bit_width(uint64_t{kExactBuckets - 1});
    auto step = static_cast<int>(micros >> shift) - kStepsPerDoubling;
    return kExactBuckets + (shift - 1) * kStepsPerDoubling + step;
}

double FrameStats::MiddleOf(int bucket) {
    if (bucket < kExactBuckets) return bucket;
    int shift = (bucket - kExactBuckets) / kStepsPerDoubling + 1;
    int step = (bucket - kExactBuckets) % kStepsPerDoubling;
    auto low = static_cast<double>(uint64_t(kStepsPerDoubling + step) << shift);
    // A bucket holds 2^shift whole microseconds: bucket 1774 covers 3000 to 3003, so its middle is
    // 3001.5.
    return low + (std::ldexp(1.0, shift) - 1.0) / 2.0;
}

void FrameStats::Add(double frameMillis) {
    // NaN, infinite and negative times count as 0, which keeps the sum finite and the bucket index
    // valid.
    frameMillis = std::isfinite(frameMillis) ? std::max(frameMillis, 0.0) : 0.0;
    double micros = std::min(std::round(frameMillis * 1000.0), double(kLongestMicros));
    ++counts_[BucketOf(static_cast<uint64_t>(micros))];
    min_ = frames_ == 0 ? frameMillis : std::min(min_, frameMillis);
    max_ = frames_ == 0 ? frameMillis : std::max(max_, frameMillis);
    sum_ += frameMillis;
    ++frames_;
}

double FrameStats::Mean() const {
    return frames_ == 0 ? 0.0 : sum_ / static_cast<double>(frames_);
}

// Nearest rank, read from the histogram; never outside the times seen.
double FrameStats::Percentile(double fraction) const {
    if (frames_ == 0) return 0.0;
    auto rank = static_cast<int64_t>(std::ceil(fraction * static_cast<double>(frames_)));
    // The median of 5 frames has rank ceil(2.5) = 3; a fraction of 0 is raised to rank 1.
    rank = std::clamp<int64_t>(rank, 1, frames_);
    int64_t seen = 0;
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        seen += static_cast<int64_t>(counts_[bucket]);
        if (seen >= rank) return std::clamp(MiddleOf(bucket) / 1000.0, min_, max_);
    }
    return max_;
}

std::string FrameStats::Json() const {
    return fmt::format(
        R"({{"frames":{},"frame_ms_mean":{:.3f},"frame_ms_p50":{:.3f},"frame_ms_p99":{:.3f}}})",
        frames(), Mean(), Percentile(0.5), Percentile(0.99));
}

}  // namespace engine
