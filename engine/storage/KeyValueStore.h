#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/PrefsTable.h"
#include "engine/storage/SqliteDatabase.h"
#include "engine/storage/StoreSnapshot.h"
#include "engine/storage/WriteQueue.h"

namespace engine {

// The persistent key-value store: integers, floats and strings under string keys, in one SQLite
// file. Reads come from a cache that holds the game's values; they stay authoritative whatever
// the file does. A set is committed before it returns when the file is free, so it survives the
// process being killed right after. When the file will not take it (another process holds it, a
// full disk), the change waits in a queue that is retried with back-off (Pump) and flushed when
// the run pauses or ends, and the values are kept in a snapshot beside the store meanwhile, so
// the next run starts from them. A file that cannot be used as a store is
// set aside next to it (renamed, never deleted) and a fresh store takes its place; a store that
// may not be written is read, and the run's changes stay in memory. Main thread only.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "store.sqlite";
    // The longest a statement waits for another process's lock while the store opens, and
    // while the game is running.
    static constexpr int kOpenWaitMillis = 500;
    static constexpr int kWriteWaitMillis = 2;
    // Flush's wait when the run pauses or ends.
    static constexpr std::chrono::milliseconds kFlushWait{500};

    // Kept in memory only; nothing reaches the disk.
    KeyValueStore();
    // Opens the store file, creating it and its folder as needed.
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A value stored as another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // True when the change is in the file (or the store is not backed by one); false when it
    // waits in the queue. Either way the value is what the rest of the run reads.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Tries the queued changes again once their back-off is over; cheap when nothing waits.
    void Pump();
    // Tries the queued changes until they land or `wait` has passed (once only when the snapshot
    // holds them all); true when none is left.
    bool Flush(std::chrono::milliseconds wait = kFlushWait);
    // Every committed change is already on disk.
    void Save() { Pump(); }

    // The file in use, empty when the store lives in memory (asked for, or because no file could
    // be opened).
    const std::filesystem::path& file() const { return file_; }
    bool persistent() const { return database_.isOpen(); }
    // The file is read but never written: this run's changes live in memory.
    bool readOnly() const { return readOnly_; }
    bool queued() const { return !queue_.empty(); }
    // Where an unusable file was moved when this store was opened.
    const std::optional<std::filesystem::path>& setAsideFile() const { return setAside_; }
    int size() const { return static_cast<int>(cache_.size()); }

private:
    using Value = PrefsTable::Value;

    bool OpenFile();
    bool Inspect(SqliteDatabase::Mode mode);
    bool CheckTables();
    bool OpenReadOnly(SqliteDatabase::Mode mode);
    bool Configure();
    bool ShouldSetAside() const;
    bool SetAside();
    void CloseFile();
    void RestoreSnapshot();
    bool writing() const { return table_ && !readOnly_; }
    bool Set(std::string_view key, Value value);
    bool Queue();
    bool Commit();
    bool WriteChanges();
    void Landed();
    void Lagging();
    template <class T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file_;
    SqliteDatabase database_;
    std::unique_ptr<PrefsTable> table_;
    PrefsTable::Rows cache_;
    WriteQueue queue_;
    std::optional<StoreSnapshot> snapshot_;
    std::optional<std::filesystem::path> setAside_;
    bool readOnly_ = false;
    bool lagReported_ = false;
    // The snapshot on disk holds every queued change.
    bool snapshotCurrent_ = false;
};

}  // namespace engine
