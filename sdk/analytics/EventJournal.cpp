#include "sdk/analytics/EventJournal.h"

#include <fmt/chrono.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace sdk {

namespace {

struct JournalState {
    std::string path;
    bool reportedFailure = false;
};

JournalState& State() {
    static JournalState state;
    return state;
}

std::string WallTime() {
    auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(engine::Time::Now());
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", now);
}

}  // namespace

void EventJournal::SetPath(std::string path) {
    State().path = std::move(path);
    State().reportedFailure = false;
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
    record["t"] = std::round(engine::Time::CurrentClock().unscaledTime * 1000.0) / 1000.0;
    record["service"] = service;
    record["event"] = event;
    for (const auto& [key, value] : details.items())
        record[key] = value;
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::FILE* file = std::fopen(state.path.c_str(), "a");
    if (file == nullptr || std::fprintf(file, "%s\n", line.c_str()) < 0) {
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
