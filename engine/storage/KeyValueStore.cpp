#include "engine/storage/KeyValueStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/SqliteStatement.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Value kinds as stored; they match the alternatives of KeyValueStore::Value.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm", "-journal"};

template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// "store.sqlite.corrupt-20250102T030405Z", with "-2", "-3", ... when that name is taken.
fs::path AsideName(const fs::path& file) {
    std::string base = fmt::format("{}.corrupt-{}", file.string(), UtcStamp());
    fs::path candidate = base;
    for (int n = 2; Exists(candidate); ++n)
        candidate = fmt::format("{}-{}", base, n);
    return candidate;
}

// Problems that say nothing about the file itself: another process holds it, or the machine
// is short of something. The file is left alone for those.
bool IsPassingProblem(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

}  // namespace

struct KeyValueStore::Statements {
    explicit Statements(SqliteDatabase& database)
        : upsert(database,
                 "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
          remove(database, "DELETE FROM prefs WHERE key = ?1"),
          removeAll(database, "DELETE FROM prefs"),
          selectAll(database, "SELECT key, kind, value FROM prefs") {}
    bool ok() const { return upsert.ok() && remove.ok() && removeAll.ok() && selectAll.ok(); }

    SqliteStatement upsert;
    SqliteStatement remove;
    SqliteStatement removeAll;
    SqliteStatement selectAll;
};

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) {
    if (OpenFile()) return;
    std::string problem = database_.lastError();
    bool damaged = ShouldSetAside();
    CloseFile();
    if (damaged) {
        if (!SetAside()) {
            Log::Error(
                "Storage: '{}' is not a usable store ({}) and cannot be moved aside ({}); "
                "values are kept in memory for this run",
                file_.string(), problem, database_.lastError());
            file_.clear();
            return;
        }
        Log::Error(
            "Storage: '{}' is not a usable store ({}); it was moved to '{}' and a fresh "
            "store was started",
            file_.string(), problem, setAside_->string());
        if (OpenFile()) return;
        problem = database_.lastError();
        CloseFile();
    }
    Log::Error("Storage: cannot open '{}' ({}); values are kept in memory for this run",
               file_.string(), problem);
    file_.clear();
}

KeyValueStore::~KeyValueStore() {
    CloseFile();
}

// [SECTION] opening

bool KeyValueStore::OpenFile() {
    std::error_code error;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
    if (Exists(file_) && !Inspect()) return false;
    return database_.Open(file_.string(), SqliteDatabase::Mode::ReadWrite) && Configure() &&
           LoadCache();
}

// Looks at an existing file without writing to it, so that a file about to be set aside keeps
// exactly the bytes it was found with (a writable connection would convert it, or replay and
// delete its journal on closing).
bool KeyValueStore::Inspect() {
    bool usable = database_.Open(file_.string(), SqliteDatabase::Mode::ReadOnly);
    if (usable) {
        std::optional<std::string> integrity = database_.QueryText("PRAGMA integrity_check");
        usable = integrity && (*integrity == "ok" ||
                               database_.Fail(SQLITE_CORRUPT, "integrity check: " + *integrity));
    }
    if (usable && database_.QueryText("SELECT name FROM sqlite_schema WHERE name = 'prefs'"))
        usable = Statements(database_).ok();
    database_.Close();
    return usable;
}

bool KeyValueStore::Configure() {
    // WAL with full sync: each set is one fsync'd commit, and a crash never tears the file.
    if (!database_.QueryText("PRAGMA journal_mode = WAL")) return false;
    if (!database_.Execute("PRAGMA synchronous = FULL")) return false;
    if (!database_.Execute("CREATE TABLE IF NOT EXISTS prefs ("
                           "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"))
        return false;
    if (database_.readOnly()) return database_.Fail(SQLITE_READONLY, "the file is read-only");
    statements_ = std::make_unique<Statements>(database_);
    return statements_->ok();
}

bool KeyValueStore::LoadCache() {
    SqliteStatement& select = statements_->selectAll;
    int code;
    while ((code = select.Step()) == SQLITE_ROW) {
        std::string key = select.ColumnText(0);
        int kind = static_cast<int>(select.ColumnInt(1));
        int type = select.ColumnType(2);
        if (kind == kInt && type == SQLITE_INTEGER) {
            cache_[key] = static_cast<int>(select.ColumnInt(2));
        } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            cache_[key] = static_cast<float>(select.ColumnDouble(2));
        } else if (kind == kString && type == SQLITE_TEXT) {
            cache_[key] = select.ColumnText(2);
        } else {
            Log::Warning("Storage: ignoring the unreadable entry '{}' in '{}'", key,
                         file_.string());
        }
    }
    select.Reset();
    return code == SQLITE_DONE;
}

bool KeyValueStore::ShouldSetAside() const {
    return Exists(file_) && !IsPassingProblem(database_.lastCode());
}

// The file and its journal files move together, so a stale journal can never be replayed onto
// the fresh store.
bool KeyValueStore::SetAside() {
    fs::path target = AsideName(file_);
    std::error_code error;
    fs::rename(file_, target, error);
    if (error) return database_.Fail(SQLITE_CANTOPEN, error.message());
    setAside_ = target;
    for (const char* suffix : kSidecarSuffixes) {
        fs::path sidecar = WithSuffix(file_, suffix);
        if (!Exists(sidecar)) continue;
        fs::rename(sidecar, WithSuffix(target, suffix), error);
        if (error) return database_.Fail(SQLITE_CANTOPEN, error.message());
    }
    return true;
}

void KeyValueStore::CloseFile() {
    statements_.reset();
    database_.Close();
    cache_.clear();
}

// [SECTION] reading

template <class T>
const T* KeyValueStore::Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : std::get_if<T>(&it->second);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

// [SECTION] writing

bool KeyValueStore::SetInt(std::string_view key, int value) {
    return Write(key, value);
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Write(key, value);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}

bool KeyValueStore::Write(std::string_view key, const Value& value) {
    cache_.insert_or_assign(std::string(key), value);
    if (!statements_) return true;
    SqliteStatement& upsert = statements_->upsert;
    upsert.BindText(1, key);
    upsert.BindInt(2, static_cast<int>(value.index()));
    std::visit(Overloaded{[&](int number) { upsert.BindInt(3, number); },
                          [&](float number) { upsert.BindDouble(3, number); },
                          [&](const std::string& text) { upsert.BindText(3, text); }},
               value);
    return Finish(upsert.Run(), "write", key);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it != cache_.end()) cache_.erase(it);
    if (!statements_) return true;
    statements_->remove.BindText(1, key);
    return Finish(statements_->remove.Run(), "delete", key);
}

bool KeyValueStore::DeleteAll() {
    cache_.clear();
    if (!statements_) return true;
    return Finish(statements_->removeAll.Run(), "delete", "every key");
}

bool KeyValueStore::Finish(bool written, std::string_view what, std::string_view key) {
    if (!written)
        Log::Error("Storage: could not {} '{}' in '{}' ({})", what, key, file_.string(),
                   database_.lastError());
    return written;
}

}  // namespace engine
