/*
 * Answers questions about a store's files and renames them out of the way, using error codes where
 * the file system calls could throw. Exists looks at a link itself, while Irregular follows it to
 * its target, so a link to a regular file passes and a dangling one does not. SetAside picks an
 * unused name first and then moves the store and its companions under it.
 */
#include "engine/storage/StoreFiles.h"

#include <fmt/format.h>
#include <unistd.h>

#include <ctime>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The stamp counts whole seconds, so two calls can give the same text; AsideName tells them apart
// by number.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// "store.sqlite.corrupt-20250102T030405Z", with "-2", "-3", ... when that name is taken.
fs::path AsideName(const fs::path& file) {
    std::string base = fmt::format("{}.corrupt-{}", file.string(), UtcStamp());
    fs::path candidate = base;
    for (int n = 2; StoreFiles::Exists(candidate); ++n)
        candidate = fmt::format("{}-{}", base, n);
    return candidate;
}

bool Irregular(const fs::path& path) {
    std::error_code error;
    return StoreFiles::Exists(path) && !fs::is_regular_file(fs::status(path, error));
}

}  // namespace

fs::path StoreFiles::WithSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

bool StoreFiles::Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::optional<fs::path> StoreFiles::FirstIrregular(const fs::path& file) {
    if (Irregular(file)) return file;
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = WithSuffix(file, suffix);
        if (Irregular(companion)) return companion;
    }
    return std::nullopt;
}

bool StoreFiles::Writable(const fs::path& file) {
    // A bare file name has no parent path, so the current folder is tested.
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (access(folder.c_str(), W_OK | X_OK) != 0) return false;
    // A missing file counts as writable, since the folder check has shown that it can be created.
    return !Exists(file) || access(file.c_str(), W_OK) == 0;
}

// The file and its companions move together, so a stale journal can never be replayed onto
// the fresh store.
std::optional<fs::path> StoreFiles::SetAside(const fs::path& file, std::string& error) {
    fs::path target = AsideName(file);
    std::error_code failure;
    if (Exists(file)) fs::rename(file, target, failure);
    for (const char* suffix : kCompanionSuffixes) {
        // The suffix goes after the new name, as in "store.sqlite.corrupt-20250102T030405Z-wal",
        // so SQLite still finds the companions of the moved file. After a failure the remaining
        // renames are skipped, which keeps the first error from being overwritten.
        fs::path companion = WithSuffix(file, suffix);
        if (!failure && Exists(companion))
            fs::rename(companion, WithSuffix(target, suffix), failure);
    }
    if (failure) {
        error = failure.message();
        return std::nullopt;
    }
    return target;
}

}  // namespace engine
