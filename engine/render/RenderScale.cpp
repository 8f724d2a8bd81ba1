/*
 * Collects frame times and, once per full window, moves the scale by at most one step. A step down
 * is on trial until the next window, which either keeps it or undoes it and raises the floor.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>

namespace engine {

RenderScale::RenderScale(std::optional<float> fixed)
    : fixed_(fixed.has_value()), scale_(fixed ? std::clamp(*fixed, kMinimum, kMaximum) : kStart) {
    window_.reserve(kWindowFrames);
}

void RenderScale::Observe(float frameSeconds) {
    if (fixed_) return;
    window_.push_back(frameSeconds);
    if (int(window_.size()) == kWindowFrames) EndWindow();
}

void RenderScale::EndWindow() {
    // The 90th percentile: one hitch (a load, the machine busy elsewhere) is not a trend.
    auto at = window_.begin() + (window_.size() * 9) / 10;
    // Of 30 frames this picks index 27, the third slowest, so two hitches per window go unnoticed.
    std::nth_element(window_.begin(), at, window_.end());
    float slow = *at;
    window_.clear();
    if (beforeStep_ > 0.0f) {
        // If the step was made at 20 ms, the new value must be under 18 ms to keep it.
        bool paid = slow < kPaysBelow * beforeStep_;
        beforeStep_ = 0.0f;
        if (!paid) {
            scale_ = std::min(kMaximum, scale_ + kStep);
            floor_ = scale_;
            return;
        }
    }
    if (slow > kDownAbove * kBudgetSeconds) {
        StepDown(slow);
        return;
    }
    // Calm windows must be consecutive; one in the middle band resets the count.
    calmWindows_ = slow < kUpBelow * kBudgetSeconds ? calmWindows_ + 1 : 0;
    if (calmWindows_ < kCalmWindowsBeforeUp) return;
    scale_ = std::min(kMaximum, scale_ + kStep);
    calmWindows_ = 0;
}

void RenderScale::StepDown(float slow) {
    calmWindows_ = 0;
    // Rounding: ten steps of 0.1 do not add up to exactly 1.
    if (scale_ - kStep < floor_ - 1e-4f) return;
    scale_ = std::max(floor_, scale_ - kStep);
    beforeStep_ = slow;
}

}  // namespace engine
