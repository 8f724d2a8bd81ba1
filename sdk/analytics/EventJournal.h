#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sdk {

// The stand-ins' record of what the analytics services would have received: one JSON object per
// line, appended to a file in the data folder, so that a person (or a test) can read a session's
// events in order. Each line: wall time, frame, real time, the receiving service, the event and
// its parameters. The file is bounded: past kRotateBytes it becomes "<file>.1" (replacing the
// one before) and a new file starts, so at most two files of about kRotateBytes each are kept.
class EventJournal {
public:
    static constexpr uintmax_t kRotateBytes = 1 << 20;
    static constexpr const char* kOlderSuffix = ".1";
    // Empty switches the file off.
    static void SetPath(std::string path);
    static const std::string& path();
    // The default file name inside the data folder.
    static constexpr const char* kFileName = "analytics-events.jsonl";
    // Writes to kFileName in the platform's data folder (made if missing; --data-dir moves it).
    // False, with the file off, when the folder cannot be made.
    static bool UseDataFolder();

    static void Append(const std::string& service, const std::string& event,
                       const nlohmann::ordered_json& details = nlohmann::ordered_json::object());

    // The records in a journal file, for tests and tools; lines that do not parse are skipped.
    static std::vector<nlohmann::ordered_json> Read(const std::string& path);
};

}  // namespace sdk
