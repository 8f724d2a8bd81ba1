/*
 * Wraps one prepared statement from preparation to finalizing. A caller binds values, then either
 * calls Run for a statement without results, or calls Step and reads columns while it answers
 * SQLITE_ROW, ending with Reset. The database is held by reference to receive errors, so it must
 * outlive the statement.
 */
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>

#include "engine/storage/SqliteDatabase.h"

namespace engine {

SqliteStatement::SqliteStatement(SqliteDatabase& database, const char* sql) : database_(database) {
    if (sqlite3_prepare_v2(database.handle(), sql, -1, &statement_, nullptr) != SQLITE_OK) {
        database_.Fail();
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before the statement runs.
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, long long value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

int SqliteStatement::Step() {
    int code = sqlite3_step(statement_);
    if (code != SQLITE_ROW && code != SQLITE_DONE) database_.Fail();
    return code;
}

void SqliteStatement::Reset() {
    // Resetting alone keeps the bindings, so they are cleared separately.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::Run() {
    int code = Step();
    Reset();
    // A row counts as success too, though its contents are gone after the reset.
    return code == SQLITE_DONE || code == SQLITE_ROW;
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its size, because this call may convert the value and the size
    // must be that of the converted text. Passing the size keeps embedded zero bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

long long SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

}  // namespace engine
