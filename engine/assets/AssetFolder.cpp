/*
 * Turns an asset path into a file under one root folder, which is settled on first use and then
 * kept until it is set again. A lookup splits the path into folder and stem, then tries the
 * extensions in the caller's order, handing the wildcard to a directory scan. Filesystem errors
 * met on the way count as "not there" rather than throwing.
 */
#include "engine/assets/AssetFolder.h"

#include <algorithm>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

bool IsFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

}  // namespace

const fs::path& AssetFolder::root() {
    if (!root_) root_ = DefaultRoot();
    return *root_;
}

// An installed game keeps assets/ beside the executable; a build from the source tree reads the
// tree's assets/ (guessing from the build folder's position could pick up some other folder).
fs::path AssetFolder::DefaultRoot() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path beside = executable.parent_path() / "assets";
        if (IsFolder(beside)) return beside;
    }
    return fs::path(DOORKEEPER_SOURCE_ASSETS);
}

std::optional<fs::path> AssetFolder::Find(const std::string& path,
                                          const std::vector<std::string>& extensions) {
    fs::path asset = root() / path;
    std::string stem = asset.filename().string();
    for (const std::string& extension : extensions) {
        if (extension == kAnyExtension) {
            if (auto found = FindAny(asset.parent_path(), stem)) return found;
            continue;
        }
        // Appended by hand because replace_extension would cut a dotted stem: "Door.1" has to
        // become "Door.1.json", not "Door.json".
        fs::path file = asset.parent_path() / (stem + "." + extension);
        if (IsFile(file)) return file;
    }
    return std::nullopt;
}

bool AssetFolder::Exists(const std::string& path) {
    return Find(path, {kAnyExtension}).has_value();
}

std::string AssetFolder::RelativeName(const fs::path& file) {
    // Compares the paths as text, so the file need not exist, and gives '/' separators on every
    // platform.
    return file.lexically_relative(root()).generic_string();
}

std::optional<fs::path> AssetFolder::FindAny(const fs::path& folder, const std::string& stem) {
    std::vector<fs::path> matches;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        if (file.stem() == stem && IsFile(file)) matches.push_back(file);
    }
    if (matches.empty()) return std::nullopt;
    // Directory order is unspecified; taking the smallest path makes Door.json win over Door.png
    // on every run.
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace engine
