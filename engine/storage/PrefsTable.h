#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/storage/SqliteDatabase.h"
#include "engine/storage/SqliteStatement.h"

namespace engine {

// The one table of a store file, `prefs(key TEXT PRIMARY KEY, kind INTEGER, value)`, read and
// written through statements prepared once. The store and the snapshot of its unsaved changes
// share it. Every key and value is bound as a parameter.
class PrefsTable {
public:
    using Value = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Rows = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    static constexpr const char* kName = "prefs";
    static bool Create(SqliteDatabase& database);

    explicit PrefsTable(SqliteDatabase& database);
    bool ok() const;

    // Every row that reads as its kind. Rows that do not, and numbers that do not fit in 32
    // bits (clamped to the nearest that does), are summed up in one warning naming `source`.
    bool Load(Rows& rows, const std::string& source);
    bool Upsert(std::string_view key, const Value& value);
    bool Remove(std::string_view key);
    bool RemoveAll();

private:
    SqliteStatement upsert_;
    SqliteStatement remove_;
    SqliteStatement removeAll_;
    SqliteStatement selectAll_;
};

}  // namespace engine
