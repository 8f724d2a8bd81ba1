#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The files of one store on disk: the store itself and the companions SQLite keeps beside it.
class StoreFiles {
public:
    static constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

    static std::filesystem::path WithSuffix(const std::filesystem::path& file,
                                            const std::string& suffix);
    // True for a dangling link as well.
    static bool Exists(const std::filesystem::path& path);
    // The first of the file and its companions that exists but is no regular file (a FIFO,
    // device, socket or directory would block or fail SQLite), if any.
    static std::optional<std::filesystem::path> FirstIrregular(const std::filesystem::path& file);
    // Whether this process may write the file and make files beside it.
    static bool Writable(const std::filesystem::path& file);
    // Renames the file and its companions to "<file>.corrupt-<UTC time>[-n]" and answers that
    // name; empty with `error` set when a rename failed.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         std::string& error);
};

}  // namespace engine
