#pragma once

#include <optional>
#include <string>

struct sqlite3;

namespace engine {

// One SQLite connection. Failures come back as false with SQLite's code and message kept, so the
// store can tell a damaged file from a passing problem.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Immutable reads a file in a folder nobody may write to, where SQLite could not make the
    // companion files a WAL store needs even for reading; it takes no locks.
    enum class Mode { ReadOnly, Immutable, ReadWrite };
    // Waits up to `waitMillis` for a lock another connection holds.
    bool Open(const std::string& path, Mode mode, int waitMillis);
    // How long each later statement waits for a lock before it fails as busy.
    void SetLockWait(int waitMillis);
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    bool readOnly() const;

    // Runs statements that return nothing of interest.
    bool Execute(const char* sql);
    // The first column of the first row, for pragmas.
    std::optional<std::string> QueryText(const char* sql);

    sqlite3* handle() const { return db_; }
    int lastCode() const { return lastCode_; }
    const std::string& lastError() const { return lastError_; }
    // Keeps the connection's current error; returns false for convenient chaining.
    bool Fail();
    bool Fail(int code, std::string message);

private:
    sqlite3* db_ = nullptr;
    int lastCode_ = 0;
    std::string lastError_;
};

}  // namespace engine
