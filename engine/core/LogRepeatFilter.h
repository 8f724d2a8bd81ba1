#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Keeps a problem that repeats word for word from flooding a log file or stderr: the first
// warning or error of a kind is written, later ones only at the 10th, 100th, 1000th, … time
// with their count, and the total of the rest is written when the filter finishes (or forgets
// the message: it remembers the kRemembered most recent ones). Info lines always pass.
class LogRepeatFilter {
public:
    using Writer = std::function<void(const LogLine&)>;
    static constexpr size_t kRemembered = 64;

    void Pass(const LogLine& line, const Writer& write);
    // Writes the totals of everything held back.
    void Finish(const Writer& write);

private:
    struct Seen {
        LogLine last;
        int64_t count = 0;
        int64_t written = 0;  // the count when it was last written
        uint64_t lastUse = 0;
    };
    static void WriteTotal(const Seen& seen, const Writer& write);
    Seen& Remember(const LogLine& line, const Writer& write);

    std::vector<Seen> seen_;
    uint64_t uses_ = 0;
};

}  // namespace engine
