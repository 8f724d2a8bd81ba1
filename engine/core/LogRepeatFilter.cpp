/*
 * Counts warnings and errors by level and text, and thins out their repeats. Pass gets the entry
 * from Remember, counts the line and decides whether to write it. What an entry still holds back
 * is settled by WriteTotal, either when the entry is evicted or in Finish.
 */
#include "engine/core/LogRepeatFilter.h"

#include <algorithm>

namespace engine {

namespace {

// Strips trailing zeros, so 100 ends at 1 but 120 at 12. The count must not be 0, which would loop
// forever.
bool IsPowerOfTen(int64_t count) {
    while (count % 10 == 0)
        count /= 10;
    return count == 1;
}

LogLine WithNote(LogLine line, const std::string& note) {
    line.message += note;
    return line;
}

}  // namespace

void LogRepeatFilter::Pass(const LogLine& line, const Writer& write) {
    if (line.level == LogLevel::Info) {
        write(line);
        return;
    }
    // The reference points into the vector, so it holds only until the next Remember or Finish.
    Seen& seen = Remember(line, write);
    seen.last = line;
    seen.lastUse = ++uses_;
    ++seen.count;
    if (seen.count == 1) {
        write(line);
    } else if (IsPowerOfTen(seen.count)) {
        write(WithNote(
            line, fmt::format(" ({} times so far; repeats are counted, not written)", seen.count)));
    } else {
        return;
    }
    seen.written = seen.count;
}

void LogRepeatFilter::Finish(const Writer& write) {
    for (const Seen& seen : seen_)
        WriteTotal(seen, write);
    seen_.clear();
}

void LogRepeatFilter::WriteTotal(const Seen& seen, const Writer& write) {
    // After 57 repeats with the last line written at 10, this writes 57; at exactly 10 nothing is
    // owed.
    if (seen.count > seen.written)
        write(WithNote(seen.last, fmt::format(" ({} times in all)", seen.count)));
}

LogRepeatFilter::Seen& LogRepeatFilter::Remember(const LogLine& line, const Writer& write) {
    auto same = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& seen) {
        return seen.last.level == line.level && seen.last.message == line.message;
    });
    if (same != seen_.end()) return *same;
    if (seen_.size() == kRemembered) {
        auto oldest =
            std::min_element(seen_.begin(), seen_.end(),
                             [](const Seen& a, const Seen& b) { return a.lastUse < b.lastUse; });
        // The total must go out before the erase, which destroys the entry.
        WriteTotal(*oldest, write);
        seen_.erase(oldest);
    }
    return seen_.emplace_back();
}

}  // namespace engine
