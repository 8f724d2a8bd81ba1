#pragma once

#include <filesystem>
#include <string>

#include "engine/storage/PrefsTable.h"

namespace engine {

// Every value of a store whose file would not take its changes (another process holds it, the
// disk is full), kept in a small file of the same form beside it, "<store>.unsaved". The next
// run reads it in place of the store and writes it into the store. Written only while the
// store lags behind it and removed once the store has caught up, so it is never older than the
// store.
class StoreSnapshot {
public:
    static constexpr const char* kSuffix = ".unsaved";

    explicit StoreSnapshot(const std::filesystem::path& store);

    const std::filesystem::path& file() const { return file_; }
    bool exists() const;
    // All of `rows`, replacing what the file held, in one commit. False with `error` set.
    bool Save(const PrefsTable::Rows& rows, std::string& error) const;
    bool Read(PrefsTable::Rows& rows, std::string& error) const;
    bool Remove(std::string& error) const;

private:
    std::filesystem::path file_;
};

}  // namespace engine
