/*
 * Owns one SQLite connection and turns its results into true or false, copying the code and
 * message of a failure through Fail. Open starts from a closed state and leaves a handle only on
 * success, so isOpen() tells whether the connection can be used. Statements borrow the handle and
 * must be gone before Close, because SQLite refuses to close a connection that still has some.
 */
#include "engine/storage/SqliteDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>

#include "engine/storage/SqliteStatement.h"

namespace engine {

SqliteDatabase::~SqliteDatabase() {
    Close();
}

namespace {

// "file:/path?immutable=1", with every byte that could end or escape the path percent-encoded.
std::string ImmutableUri(const std::string& path) {
    // "/a b?" becomes "file:/a%20b%3F?immutable=1". The bytes are taken as unsigned, which isalnum
    // requires and which keeps each escape at two digits.
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    return uri + "?immutable=1";
}

}  // namespace

bool SqliteDatabase::Open(const std::string& path, Mode mode, int waitMillis) {
    Close();
    int flags = SQLITE_OPEN_READONLY;
    std::string name = path;
    if (mode == Mode::ReadWrite) flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (mode == Mode::Immutable) {
        flags |= SQLITE_OPEN_URI;
        name = ImmutableUri(path);
    }
    int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails; without one, the message has to
    // come from the code alone.
    if (db_ == nullptr) return Fail(code, sqlite3_errstr(code));
    sqlite3_extended_result_codes(db_, 1);
    if (code != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close.
        Fail();
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    SetLockWait(waitMillis);
    return true;
}

void SqliteDatabase::SetLockWait(int waitMillis) {
    if (db_ != nullptr) sqlite3_busy_timeout(db_, waitMillis);
}

void SqliteDatabase::Close() {
    if (db_ == nullptr) return;
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteDatabase::readOnly() const {
    return db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1;
}

bool SqliteDatabase::Execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail();
    return true;
}

// No row and a failed statement both give nullopt; a NULL column gives an empty string.
std::optional<std::string> SqliteDatabase::QueryText(const char* sql) {
    SqliteStatement statement(*this, sql);
    if (!statement.ok() || statement.Step() != SQLITE_ROW) return std::nullopt;
    return statement.ColumnText(0);
}

bool SqliteDatabase::Fail() {
    return Fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
}

bool SqliteDatabase::Fail(int code, std::string message) {
    lastCode_ = code;
    lastError_ = std::move(message);
    return false;
}

}  // namespace engine
