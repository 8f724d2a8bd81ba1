#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// The game's view of the persistent store: static calls on the store the runner opened
// (tests open one in a temporary folder, or in memory). Before any store is opened the calls
// use one kept in memory, with a warning, so nothing is written by accident.
class Prefs {
public:
    // Replaces the store in use.
    static KeyValueStore& Open(const std::filesystem::path& file);
    static KeyValueStore& OpenInMemory();
    static void Close();
    static KeyValueStore& store();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
    // Retries changes the file has not taken yet (once a frame); flushes them with a bounded
    // wait (when the run pauses or ends).
    static void Pump();
    static void Flush();
};

}  // namespace engine
