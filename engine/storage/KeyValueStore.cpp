#include "engine/storage/KeyValueStore.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/StoreFiles.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Clock = WriteQueue::Clock;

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

// The tables a program made in the file, without SQLite's own.
std::vector<std::string> UserTables(SqliteDatabase& database) {
    std::vector<std::string> names;
    SqliteStatement select(database,
                           "SELECT name FROM sqlite_schema WHERE type = 'table' AND "
                           "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    while (select.ok() && select.Step() == SQLITE_ROW)
        names.push_back(select.ColumnText(0));
    return names;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)), snapshot_(file_) {
    if (OpenFile()) {
        RestoreSnapshot();
        return;
    }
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
            snapshot_.reset();
            return;
        }
        Log::Error(
            "Storage: '{}' is not a usable store ({}); it was moved to '{}' and a fresh "
            "store was started",
            file_.string(), problem, setAside_->string());
        if (OpenFile()) {
            RestoreSnapshot();
            return;
        }
        problem = database_.lastError();
        CloseFile();
    }
    Log::Error("Storage: cannot open '{}' ({}); values are kept in memory for this run",
               file_.string(), problem);
    file_.clear();
    snapshot_.reset();
}

KeyValueStore::~KeyValueStore() {
    if (queued() && !Flush())
        Log::Warning(
            "Storage: the last changes did not reach '{}'; the next run takes them from '{}'",
            file_.string(), snapshot_->file().string());
    CloseFile();
}

// [SECTION] opening

bool KeyValueStore::OpenFile() {
    std::error_code error;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
    // SQLite would block for ever opening a FIFO, so nothing but regular files is touched. A
    // companion that is none holds no data of the store: it alone is moved away.
    while (std::optional<fs::path> irregular = StoreFiles::FirstIrregular(file_)) {
        std::string problem = fmt::format("'{}' is not a regular file", irregular->string());
        if (*irregular == file_) return database_.Fail(SQLITE_CANTOPEN, problem);
        std::optional<fs::path> aside = StoreFiles::SetAside(*irregular, problem);
        if (!aside) return database_.Fail(SQLITE_CANTOPEN, problem);
        Log::Error("Storage: {}; it was moved to '{}'", problem, aside->string());
    }
    bool writable = StoreFiles::Writable(file_);
    auto readMode = writable ? SqliteDatabase::Mode::ReadOnly : SqliteDatabase::Mode::Immutable;
    if (StoreFiles::Exists(file_) && !Inspect(readMode)) return false;
    if (!writable) return OpenReadOnly(readMode);
    return database_.Open(file_.string(), SqliteDatabase::Mode::ReadWrite, kOpenWaitMillis) &&
           Configure() && table_->Load(cache_, file_.string());
}

// Looks at an existing file without writing to it, so that a file about to be set aside keeps
// exactly the bytes it was found with (a writable connection would convert it, or replay and
// delete its journal on closing).
bool KeyValueStore::Inspect(SqliteDatabase::Mode mode) {
    bool usable = database_.Open(file_.string(), mode, kOpenWaitMillis);
    if (usable) {
        std::optional<std::string> integrity = database_.QueryText("PRAGMA integrity_check");
        usable = integrity && (*integrity == "ok" ||
                               database_.Fail(SQLITE_CORRUPT, "integrity check: " + *integrity));
    }
    usable = usable && CheckTables();
    database_.Close();
    return usable;
}

// A store holds its one table, or nothing yet. Any other table means another program's
// database, which is set aside rather than changed.
bool KeyValueStore::CheckTables() {
    std::vector<std::string> tables = UserTables(database_);
    if (tables.empty()) return true;
    if (tables == std::vector<std::string>{PrefsTable::kName}) return PrefsTable(database_).ok();
    return database_.Fail(SQLITE_NOTADB, fmt::format("another program's database (tables: {})",
                                                     fmt::join(tables, ", ")));
}

bool KeyValueStore::OpenReadOnly(SqliteDatabase::Mode mode) {
    if (!database_.Open(file_.string(), mode, kOpenWaitMillis)) return false;
    readOnly_ = true;
    if (!UserTables(database_).empty()) {
        table_ = std::make_unique<PrefsTable>(database_);
        if (!table_->ok() || !table_->Load(cache_, file_.string())) return false;
    }
    Log::Warning(
        "Storage: '{}' may not be written; its values are used and this run's changes are kept "
        "in memory",
        file_.string());
    return true;
}

bool KeyValueStore::Configure() {
    // WAL with full sync: each commit is fsync'd, and a crash never tears the file.
    if (!database_.QueryText("PRAGMA journal_mode = WAL")) return false;
    if (!database_.Execute("PRAGMA synchronous = FULL")) return false;
    // Only a new file gets the table: creating it takes the write lock, which another process
    // may hold while this one only needs to read.
    if (UserTables(database_).empty() && !PrefsTable::Create(database_)) return false;
    if (database_.readOnly()) return database_.Fail(SQLITE_READONLY, "the file is read-only");
    table_ = std::make_unique<PrefsTable>(database_);
    if (!table_->ok()) return false;
    database_.SetLockWait(kWriteWaitMillis);
    return true;
}

bool KeyValueStore::ShouldSetAside() const {
    bool present = StoreFiles::Exists(file_) || StoreFiles::FirstIrregular(file_);
    return present && !IsPassingProblem(database_.lastCode());
}

bool KeyValueStore::SetAside() {
    std::string error;
    setAside_ = StoreFiles::SetAside(file_, error);
    return setAside_ || database_.Fail(SQLITE_CANTOPEN, error);
}

void KeyValueStore::CloseFile() {
    table_.reset();
    database_.Close();
    cache_.clear();
    readOnly_ = false;
}

// Values an earlier run could not save are newer than the store's: they replace its values
// and are written into it.
void KeyValueStore::RestoreSnapshot() {
    if (!snapshot_->exists()) return;
    PrefsTable::Rows rows;
    std::string error;
    if (!snapshot_->Read(rows, error)) {
        std::string moveError;
        std::optional<fs::path> aside = StoreFiles::SetAside(snapshot_->file(), moveError);
        Log::Error("Storage: the unsaved values in '{}' cannot be read ({}); {}",
                   snapshot_->file().string(), error,
                   aside ? fmt::format("the file was moved to '{}'", aside->string())
                         : "the file was left where it is");
        return;
    }
    Log::Warning("Storage: {} values that an earlier run could not save were taken from '{}'",
                 rows.size(), snapshot_->file().string());
    cache_ = std::move(rows);
    if (readOnly_) return;
    queue_.DeleteAll();
    for (const auto& [key, value] : cache_)
        queue_.Set(key, value);
    Commit();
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
    return Set(key, value);
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Set(key, value);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, std::string(value));
}

bool KeyValueStore::Set(std::string_view key, Value value) {
    cache_.insert_or_assign(std::string(key), value);
    if (!writing()) return !persistent();
    queue_.Set(key, std::move(value));
    return Queue();
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it != cache_.end()) cache_.erase(it);
    if (!writing()) return !persistent();
    queue_.Delete(key);
    return Queue();
}

bool KeyValueStore::DeleteAll() {
    cache_.clear();
    if (!writing()) return !persistent();
    queue_.DeleteAll();
    return Queue();
}

// While the file lags behind, a change waits for the next attempt; the snapshot keeps up.
bool KeyValueStore::Queue() {
    if (queue_.Due(Clock::now())) return Commit();
    Lagging();
    return false;
}

void KeyValueStore::Pump() {
    if (queued() && queue_.Due(Clock::now())) Commit();
}

bool KeyValueStore::Flush(std::chrono::milliseconds wait) {
    // Once the snapshot holds every waiting change, nothing can be lost: one try is enough.
    Clock::time_point deadline = Clock::now() + (snapshotCurrent_ ? Clock::duration{} : wait);
    while (queued() && !Commit() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !queued();
}

bool KeyValueStore::Commit() {
    if (WriteChanges()) {
        Landed();
        return true;
    }
    queue_.Failed(Clock::now());
    Lagging();
    return false;
}

// Every queued change in one transaction: the file moves from one state the game had to a
// later one, never to a mix.
bool KeyValueStore::WriteChanges() {
    if (!database_.Execute("BEGIN IMMEDIATE")) return false;
    bool written = !queue_.deletesAll() || table_->RemoveAll();
    for (const auto& [key, value] : queue_.changes())
        written = written && (value ? table_->Upsert(key, *value) : table_->Remove(key));
    if (written && database_.Execute("COMMIT")) return true;
    int code = database_.lastCode();
    std::string problem = database_.lastError();
    database_.Execute("ROLLBACK");
    return database_.Fail(code, problem);
}

void KeyValueStore::Landed() {
    queue_.Clear();
    snapshotCurrent_ = false;
    if (lagReported_) Log::Info("Storage: the waiting changes reached '{}'", file_.string());
    lagReported_ = false;
    std::string error;
    if (snapshot_->exists() && !snapshot_->Remove(error))
        Log::Warning("Storage: cannot remove '{}' ({})", snapshot_->file().string(), error);
}

void KeyValueStore::Lagging() {
    std::string error;
    bool saved = snapshot_->Save(cache_, error);
    snapshotCurrent_ = saved;
    if (lagReported_) return;
    lagReported_ = true;
    Log::Warning("Storage: '{}' does not take changes now ({}); they are kept and retried{}",
                 file_.string(), database_.lastError(),
                 saved ? "" : fmt::format(" (the snapshot cannot be written either: {})", error));
}

}  // namespace engine
