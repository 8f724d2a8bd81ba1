/*
 * Keeps the newest unsaved change per key, while a growing wait spaces out attempts after
 * failures.
 */
#include "engine/storage/WriteQueue.h"

#include <algorithm>

namespace engine {

void WriteQueue::Set(std::string_view key, PrefsTable::Value value) {
    changes_.insert_or_assign(std::string(key), std::move(value));
}

void WriteQueue::Delete(std::string_view key) {
    changes_.insert_or_assign(std::string(key), std::nullopt);
}

void WriteQueue::DeleteAll() {
    changes_.clear();
    deletesAll_ = true;
}

void WriteQueue::Failed(Clock::time_point now) {
    // The wait is used before it doubles: 50 ms, then 100, 200 and on to 2000.
    nextAttempt_ = now + retry_;
    retry_ = std::min<Clock::duration>(retry_ * 2, kLongestRetry);
}

void WriteQueue::Clear() {
    changes_.clear();
    deletesAll_ = false;
    retry_ = kFirstRetry;
    nextAttempt_ = {};
}

}  // namespace engine
