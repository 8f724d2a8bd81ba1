/*
 * Builds one JSON line per event and appends it to the file named in a process-wide state, moving
 * that file aside when it would grow too large. SetPath or UseDataFolder must set a path first, as
 * Append silently drops events without one. The file is opened and closed for each line, so
 * nothing stays buffered here between events.
 */
#include "sdk/analytics/EventJournal.h"

#include <fmt/chrono.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace sdk {

namespace {

struct JournalState {
    std::string path;
    bool reportedFailure = false;
    // Bytes in the file, learnt on the first line written to it.
    std::optional<uintmax_t> size;
};

JournalState& State() {
    static JournalState state;
    return state;
}

std::string WallTime() {
    auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(engine::Time::Now());
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", now);
}

// Makes room for `bytes` more: a file that would pass the limit becomes the older file.
void Rotate(JournalState& state, uintmax_t bytes) {
    std::error_code error;
    // The size is measured once and then kept by counting; a file that cannot be measured, such as
    // one not made yet, counts as 0.
    if (!state.size) {
        uintmax_t size = std::filesystem::file_size(state.path, error);
        state.size = error ? 0 : size;
    }
    // An empty file is not moved, so a line longer than the limit still gets written. At 1048500
    // bytes, a 76-byte line just fits the 1048576 limit and a 77-byte line moves the file.
    if (*state.size == 0 || *state.size + bytes <= EventJournal::kRotateBytes) return;
    std::filesystem::rename(state.path, state.path + EventJournal::kOlderSuffix, error);
    // A file someone else moved or removed is measured again on the next line.
    if (error)
        state.size.reset();
    else
        state.size = 0;
}

}  // namespace

void EventJournal::SetPath(std::string path) {
    // The size and the failure note belong to the old path; kept, they would rotate the new file
    // on a wrong count or silence its first warning.
    State().path = std::move(path);
    State().reportedFailure = false;
    State().size.reset();
}

bool EventJournal::UseDataFolder() {
    std::filesystem::path folder = engine::Platform::folders().dataDir();
    if (!engine::DataFolders::Ensure(folder)) {
        SetPath({});
        return false;
    }
    SetPath((folder / kFileName).string());
    return true;
}

const std::string& EventJournal::path() {
    return State().path;
}

void EventJournal::Append(const std::string& service, const std::string& event,
                          const nlohmann::ordered_json& details) {
    JournalState& state = State();
    if (state.path.empty()) return;
    nlohmann::ordered_json record;
    record["at"] = WallTime();
    record["frame"] = engine::Time::frameCount();
    // Rounded to milliseconds: 12.34567 becomes 12.346.
    record["t"] = std::round(engine::Time::CurrentClock().unscaledTime * 1000.0) / 1000.0;
    record["service"] = service;
    record["event"] = event;
    // Copied after the fixed fields, so a detail named "event" would replace the journal's own
    // value.
    for (const auto& [key, value] : details.items())
        record[key] = value;
    // Invalid UTF-8 is replaced instead of throwing, and line breaks inside strings are escaped,
    // which keeps a record on one line.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';
    Rotate(state, line.size());
    std::FILE* file = std::fopen(state.path.c_str(), "a");
    bool written = file != nullptr && std::fputs(line.c_str(), file) >= 0;
    if (written && state.size) *state.size += line.size();
    if (!written) {
        // Warns once per path, not once per event.
        if (!state.reportedFailure)
            engine::Log::Warning("Analytics events cannot be written to {}", state.path);
        state.reportedFailure = true;
    }
    if (file != nullptr) std::fclose(file);
}

std::vector<nlohmann::ordered_json> EventJournal::Read(const std::string& path) {
    std::vector<nlohmann::ordered_json> records;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        auto record = nlohmann::ordered_json::parse(line, nullptr, false);
        if (!record.is_discarded()) records.push_back(std::move(record));
    }
    return records;
}

}  // namespace sdk
