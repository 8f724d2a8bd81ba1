#pragma once

#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

class SqliteDatabase;

// A prepared statement. Values are always bound as parameters, never written into the SQL.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return statement_ != nullptr; }

    // Parameters count from 1.
    void BindText(int index, std::string_view text);
    void BindInt(int index, long long value);
    void BindDouble(int index, double value);

    // SQLITE_ROW, SQLITE_DONE or an error code (kept by the database).
    int Step();
    // Ready for the next use: the previous run ends and its bindings are cleared.
    void Reset();
    // Steps once to completion and resets; false when it failed.
    bool Run();

    int ColumnType(int column) const;
    std::string ColumnText(int column) const;
    long long ColumnInt(int column) const;
    double ColumnDouble(int column) const;

private:
    SqliteDatabase& database_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace engine
