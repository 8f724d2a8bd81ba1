#include "engine/storage/StoreSnapshot.h"

#include <system_error>

#include "engine/storage/StoreFiles.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The snapshot is written while the store is unavailable; it must not wait as well. It is
// rewritten with every change then, so it is not fsync'd: what it holds survives the process
// being killed (the system has it), and a power cut at worst leaves it unreadable, when the next
// run sets it aside and starts from the store.
constexpr int kLockWaitMillis = 5;

bool Failed(SqliteDatabase& database, std::string& error) {
    if (database.isOpen()) database.Fail();
    error = database.lastError();
    return false;
}

}  // namespace

StoreSnapshot::StoreSnapshot(const fs::path& store)
    : file_(StoreFiles::WithSuffix(store, kSuffix)) {}

bool StoreSnapshot::exists() const {
    return StoreFiles::Exists(file_);
}

bool StoreSnapshot::Save(const PrefsTable::Rows& rows, std::string& error) const {
    if (StoreFiles::FirstIrregular(file_)) {
        error = "not a regular file";
        return false;
    }
    SqliteDatabase database;
    if (!database.Open(file_.string(), SqliteDatabase::Mode::ReadWrite, kLockWaitMillis) ||
        !database.Execute("PRAGMA synchronous = OFF") || !PrefsTable::Create(database))
        return Failed(database, error);
    PrefsTable table(database);
    if (!table.ok() || !database.Execute("BEGIN IMMEDIATE")) return Failed(database, error);
    bool written = table.RemoveAll();
    for (const auto& [key, value] : rows)
        written = written && table.Upsert(key, value);
    if (written && database.Execute("COMMIT")) return true;
    Failed(database, error);
    database.Execute("ROLLBACK");
    return false;
}

bool StoreSnapshot::Read(PrefsTable::Rows& rows, std::string& error) const {
    SqliteDatabase database;
    if (StoreFiles::FirstIrregular(file_)) {
        error = "not a regular file";
        return false;
    }
    if (!database.Open(file_.string(), SqliteDatabase::Mode::ReadOnly, kLockWaitMillis))
        return Failed(database, error);
    PrefsTable table(database);
    if (!table.ok() || !table.Load(rows, file_.string())) return Failed(database, error);
    return true;
}

bool StoreSnapshot::Remove(std::string& error) const {
    std::error_code failure;
    fs::remove(file_, failure);
    if (!failure) fs::remove(StoreFiles::WithSuffix(file_, "-journal"), failure);
    if (failure) error = failure.message();
    return !failure;
}

}  // namespace engine
