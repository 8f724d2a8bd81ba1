/*
 * Moves values between a Rows map and the table, with the kind beside a value telling which type
 * to rebuild. Create has to succeed before a PrefsTable is built, because the constructor prepares
 * statements that name the table; ok() then tells whether the four can be used. Load fills the
 * map, while the writing methods run one statement per call and leave transactions to the caller.
 */
#include "engine/storage/PrefsTable.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Value kinds as stored; they match the alternatives of PrefsTable::Value.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// Joins several lambdas into one callable, so std::visit picks the one whose parameter fits the
// value held.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// What Load found wrong, told once for the whole file.
struct LoadFaults {
    int unreadable = 0;
    int clamped = 0;
    std::string firstKey;

    // `count` must be one of the two counters above: the key is kept only while both are still
    // zero, before the increment.
    void Note(int& count, const std::string& key) {
        if (unreadable + clamped == 0) firstKey = key;
        ++count;
    }
    void Report(const std::string& source) const {
        if (unreadable + clamped == 0) return;
        Log::Warning(
            "Storage: in '{}', {} unreadable entries were ignored and {} numbers too wide for "
            "32 bits were clamped (first: '{}')",
            source, unreadable, clamped, firstKey);
    }
};

}  // namespace

bool PrefsTable::Create(SqliteDatabase& database) {
    return database.Execute(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "value)");
}

PrefsTable::PrefsTable(SqliteDatabase& database)
    : upsert_(database,
              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
      remove_(database, "DELETE FROM prefs WHERE key = ?1"),
      removeAll_(database, "DELETE FROM prefs"),
      selectAll_(database, "SELECT key, kind, value FROM prefs") {}

bool PrefsTable::ok() const {
    return upsert_.ok() && remove_.ok() && removeAll_.ok() && selectAll_.ok();
}

// Adds to `rows` without clearing it, replacing entries with the same key. When a step fails
// midway the rows read so far stay in the map and the result is false.
bool PrefsTable::Load(Rows& rows, const std::string& source) {
    LoadFaults faults;
    int code;
    while ((code = selectAll_.Step()) == SQLITE_ROW) {
        std::string key = selectAll_.ColumnText(0);
        long long kind = selectAll_.ColumnInt(1);
        // Taken before the value is read, since reading a column as another type may convert it
        // and leave its type undefined.
        int type = selectAll_.ColumnType(2);
        if (kind == kInt && type == SQLITE_INTEGER) {
            long long wide = selectAll_.ColumnInt(2);
            // 3000000000 becomes 2147483647, which differs from the wide number and is therefore
            // counted as clamped.
            auto narrow = static_cast<int>(std::clamp<long long>(
                wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
            if (narrow != wide) faults.Note(faults.clamped, key);
            rows[key] = narrow;
        } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            double wide = selectAll_.ColumnDouble(2);
            constexpr double kWidest = std::numeric_limits<float>::max();
            // Narrowing a double beyond the float range is undefined; infinities pass as they are.
            if (std::isfinite(wide) && std::abs(wide) > kWidest) {
                faults.Note(faults.clamped, key);
                wide = std::copysign(kWidest, wide);
            }
            rows[key] = static_cast<float>(wide);
        } else if (kind == kString && type == SQLITE_TEXT) {
            rows[key] = selectAll_.ColumnText(2);
        } else {
            faults.Note(faults.unreadable, key);
        }
    }
    // Ends the read even after an error, so the statement holds no lock on the file and can run
    // again.
    selectAll_.Reset();
    faults.Report(source);
    return code == SQLITE_DONE;
}

bool PrefsTable::Upsert(std::string_view key, const Value& value) {
    upsert_.BindText(1, key);
    // The variant's index is what goes into the file: 0 for int, 1 for float, 2 for string.
    // Reordering the alternatives would make existing rows read as the wrong kind.
    upsert_.BindInt(2, static_cast<int>(value.index()));
    std::visit(Overloaded{[&](int number) { upsert_.BindInt(3, number); },
                          [&](float number) { upsert_.BindDouble(3, number); },
                          [&](const std::string& text) { upsert_.BindText(3, text); }},
               value);
    return upsert_.Run();
}

bool PrefsTable::Remove(std::string_view key) {
    remove_.BindText(1, key);
    return remove_.Run();
}

bool PrefsTable::RemoveAll() {
    return removeAll_.Run();
}

}  // namespace engine
