#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/storage/SqliteDatabase.h"

namespace engine {

class SqliteStatement;

// The persistent key-value store: integers, floats and strings under string keys, in one SQLite
// file. Every set is committed before it returns, so a value survives the process being killed
// right after. Reads come from a cache that mirrors the file. A file that cannot be used as a
// store is set aside next to it (renamed, never deleted), and a fresh store takes its place.
// Main thread only.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "store.sqlite";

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

    // False (with an error logged) when the value could not be written to the file; it is still
    // kept for the rest of the run.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every change is already on disk; kept for callers that flush by habit.
    void Save() {}

    // The file in use, empty when the store lives in memory (asked for, or because no file could
    // be opened).
    const std::filesystem::path& file() const { return file_; }
    bool persistent() const { return database_.isOpen(); }
    // Where an unusable file was moved when this store was opened.
    const std::optional<std::filesystem::path>& setAsideFile() const { return setAside_; }
    int size() const { return static_cast<int>(cache_.size()); }

private:
    using Value = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct Statements;

    bool OpenFile();
    bool Inspect();
    bool Configure();
    bool LoadCache();
    bool ShouldSetAside() const;
    bool SetAside();
    void CloseFile();
    bool Write(std::string_view key, const Value& value);
    bool Finish(bool written, std::string_view what, std::string_view key);
    template <class T>
    const T* Find(std::string_view key) const;

    std::filesystem::path file_;
    SqliteDatabase database_;
    std::unique_ptr<Statements> statements_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
    std::optional<std::filesystem::path> setAside_;
};

}  // namespace engine
