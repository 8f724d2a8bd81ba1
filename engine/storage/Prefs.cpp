/*
 * Forwards the static calls to one process-wide store held in a function-local static. Open,
 * OpenInMemory and Close replace or drop that store, and the value calls reach it through store(),
 * which puts one in memory when the slot is empty. Pump and Flush look at the slot directly and do
 * nothing when it is empty.
 */
#include "engine/storage/Prefs.h"

#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

// The assignment destroys the previous store, so references handed out for it end here.
KeyValueStore& Replace(std::unique_ptr<KeyValueStore> store) {
    Current() = std::move(store);
    return *Current();
}

}  // namespace

KeyValueStore& Prefs::Open(const std::filesystem::path& file) {
    // The old store closes first, so reopening the same file never meets its own connection.
    Current().reset();
    return Replace(std::make_unique<KeyValueStore>(file));
}

KeyValueStore& Prefs::OpenInMemory() {
    return Replace(std::make_unique<KeyValueStore>());
}

void Prefs::Close() {
    Current().reset();
}

KeyValueStore& Prefs::store() {
    // The new store fills the slot, so the warning comes once and not again until a Close empties
    // it.
    if (!Current()) {
        Log::Warning("Prefs: no store is open; values are kept in memory only");
        OpenInMemory();
    }
    return *Current();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return store().GetInt(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    store().SetInt(key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return store().GetFloat(key, defaultValue);
}

void Prefs::SetFloat(std::string_view key, float value) {
    store().SetFloat(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return store().GetString(key, defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    store().SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    return store().HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
    store().DeleteKey(key);
}

void Prefs::DeleteAll() {
    store().DeleteAll();
}

void Prefs::Save() {
    store().Save();
}

void Prefs::Pump() {
    // Going through store() here would create a memory store, with its warning, just because a
    // frame passed.
    if (Current()) Current()->Pump();
}

void Prefs::Flush() {
    if (Current()) Current()->Flush();
}

}  // namespace engine
