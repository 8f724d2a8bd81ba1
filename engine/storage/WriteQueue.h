#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/PrefsTable.h"

namespace engine {

// The changes a store file has not taken yet: the latest value (or deletion) per key, and
// whether everything before them was deleted. After a failed attempt the next one waits,
// twice as long each time up to a ceiling, so a file that stays locked costs one try now and
// then rather than a wait in every frame.
class WriteQueue {
public:
    using Clock = std::chrono::steady_clock;
    // A deletion is an empty value.
    using Changes = std::map<std::string, std::optional<PrefsTable::Value>, std::less<>>;

    static constexpr std::chrono::milliseconds kFirstRetry{50};
    static constexpr std::chrono::milliseconds kLongestRetry{2000};

    void Set(std::string_view key, PrefsTable::Value value);
    void Delete(std::string_view key);
    void DeleteAll();

    bool empty() const { return changes_.empty() && !deletesAll_; }
    bool deletesAll() const { return deletesAll_; }
    const Changes& changes() const { return changes_; }

    // Whether an attempt may be made at `now`.
    bool Due(Clock::time_point now) const { return now >= nextAttempt_; }
    void Failed(Clock::time_point now);
    // Everything landed.
    void Clear();

private:
    Changes changes_;
    bool deletesAll_ = false;
    Clock::duration retry_ = kFirstRetry;
    Clock::time_point nextAttempt_{};
};

}  // namespace engine
