/*
 * Points the process-wide event journal at a temporary file for as long as the object lives, and
 * reads the records back, so a test only has to hold one as a member.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/analytics/EventJournal.h"
#include "tests/support/TempPath.h"

namespace sdk::testing {

// A fresh journal file per test, in the temporary folder, removed afterwards.
class JournalFile {
public:
    JournalFile() {
        // The serial is shared by the whole test program, so two journals in one run get different
        // names.
        path_ = engine::testing::UniqueTempPath("doorkeeper-journal-" + std::to_string(++serial_))
                    .string() +
                ".jsonl";
        std::filesystem::remove(path_);
        EventJournal::SetPath(path_.string());
    }
    ~JournalFile() {
        // The path is cleared before the file goes, so a later event cannot create it again.
        EventJournal::SetPath({});
        std::filesystem::remove(path_);
    }

    std::vector<nlohmann::ordered_json> Records() const {
        return EventJournal::Read(path_.string());
    }
    // "service:event" of every record, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& record : Records())
            names.push_back(record["service"].get<std::string>() + ":" +
                            record["event"].get<std::string>());
        return names;
    }

private:
    std::filesystem::path path_;
    static inline int serial_ = 0;
};

}  // namespace sdk::testing
