#include "engine/app/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

double FrameStats::Mean() const {
    if (millis_.empty()) return 0.0;
    return std::accumulate(millis_.begin(), millis_.end(), 0.0) /
           static_cast<double>(millis_.size());
}

double FrameStats::Percentile(double fraction) const {
    if (millis_.empty()) return 0.0;
    std::vector<double> sorted = millis_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank.
    auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

std::string FrameStats::Json() const {
    return fmt::format(
        R"({{"frames":{},"frame_ms_mean":{:.3f},"frame_ms_p50":{:.3f},"frame_ms_p99":{:.3f}}})",
        frames(), Mean(), Percentile(0.5), Percentile(0.99));
}

}  // namespace engine
