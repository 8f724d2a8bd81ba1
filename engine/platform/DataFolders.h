#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Where the game keeps the user's data (the store, analytics lines) and its logs, by the XDG
// base-directory rules: $XDG_DATA_HOME/doorkeeper or ~/.local/share/doorkeeper, and
// $XDG_STATE_HOME/doorkeeper or ~/.local/state/doorkeeper. A variable that is empty or not an
// absolute path is ignored, as the rules require. --data-dir replaces the data folder.
class DataFolders {
public:
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static constexpr const char* kAppFolder = "doorkeeper";

    explicit DataFolders(Environment environment = ProcessEnvironment);

    std::filesystem::path dataDir() const;
    // A relative folder is taken from the working folder.
    void setDataDir(const std::filesystem::path& folder);
    std::filesystem::path stateDir() const;

    // Makes the folder and its parents; false, with an error logged, when that fails.
    static bool Ensure(const std::filesystem::path& folder);
    // The same without logging: `why` says what stood in the way.
    static bool Ensure(const std::filesystem::path& folder, std::string& why);
    static std::optional<std::string> ProcessEnvironment(const char* name);

private:
    std::filesystem::path BaseDir(const char* variable, const char* homeRelative) const;
    std::filesystem::path HomeDir() const;

    Environment environment_;
    std::optional<std::filesystem::path> dataDirOverride_;
};

}  // namespace engine
