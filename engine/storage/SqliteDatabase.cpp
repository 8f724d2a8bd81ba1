#include "engine/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include "engine/storage/SqliteStatement.h"

namespace engine {

SqliteDatabase::~SqliteDatabase() {
    Close();
}

bool SqliteDatabase::Open(const std::string& path, Mode mode) {
    Close();
    int flags =
        mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (db_ == nullptr) return Fail(code, sqlite3_errstr(code));
    sqlite3_extended_result_codes(db_, 1);
    if (code != SQLITE_OK) {
        Fail();
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    return true;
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
