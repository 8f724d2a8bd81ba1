/*
 * Works out the data and state folders and creates folders on request. Each path comes from the
 * first source that gives an absolute one: the override (data only), the XDG variable, then a
 * fixed folder under the home, which is itself taken from HOME, the account entry or the temporary
 * folder. Nothing is cached except the override, so a changed environment shows in the next call.
 */
#include "engine/platform/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> AbsoluteOrNothing(const std::optional<std::string>& value) {
    if (!value || value->empty() || fs::path(*value).is_relative()) return std::nullopt;
    return fs::path(*value);
}

std::optional<fs::path> AccountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a return value of 0 and a null result, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    // pw_dir points into the buffer, so it is copied before the buffer goes away.
    return AbsoluteOrNothing(std::string(found->pw_dir));
}

}  // namespace

DataFolders::DataFolders(Environment environment) : environment_(std::move(environment)) {}

std::optional<std::string> DataFolders::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

fs::path DataFolders::dataDir() const {
    if (dataDirOverride_) return *dataDirOverride_;
    return BaseDir("XDG_DATA_HOME", ".local/share") / kAppFolder;
}

void DataFolders::setDataDir(const fs::path& folder) {
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    // From /home/u, "a/../b" becomes /home/u/b. This works on the text alone and resolves no
    // symbolic links. If the working folder cannot be read, the path stays as given.
    dataDirOverride_ = (error ? folder : absolute).lexically_normal();
}

fs::path DataFolders::stateDir() const {
    return BaseDir("XDG_STATE_HOME", ".local/state") / kAppFolder;
}

fs::path DataFolders::BaseDir(const char* variable, const char* homeRelative) const {
    if (auto base = AbsoluteOrNothing(environment_(variable))) return *base;
    return HomeDir() / homeRelative;
}

fs::path DataFolders::HomeDir() const {
    if (auto home = AbsoluteOrNothing(environment_("HOME"))) return *home;
    if (auto home = AccountHome()) return *home;
    return fs::temp_directory_path();
}

bool DataFolders::Ensure(const fs::path& folder) {
    std::string why;
    if (Ensure(folder, why)) return true;
    Log::Error("Platform: cannot create the folder '{}' ({})", folder.string(), why);
    return false;
}

bool DataFolders::Ensure(const fs::path& folder, std::string& why) {
    std::error_code error;
    fs::create_directories(folder, error);
    // A folder that already exists is no error, so repeated calls succeed.
    if (!error && fs::is_directory(folder, error)) return true;
    why = error ? error.message() : "a file stands in its place";
    return false;
}

}  // namespace engine
