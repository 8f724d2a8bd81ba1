#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The folder data assets are read from, and how an asset path becomes a file in it.
class AssetFolder {
public:
    // Matches a file of any extension (and one without).
    static constexpr const char* kAnyExtension = "*";

    // The root in use: the one set, else DefaultRoot(), chosen on first use.
    const std::filesystem::path& root();
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }

    // `assets/` two levels above the executable (build/<preset>/doorkeeper), else the source
    // tree's assets folder this engine was built from.
    static std::filesystem::path DefaultRoot();

    // The file for `path` (already checked by AssetPath) with the first extension of
    // `extensions` that exists; for kAnyExtension the first such file in name order.
    std::optional<std::filesystem::path> Find(const std::string& path,
                                              const std::vector<std::string>& extensions);
    // Whether any file of any extension stands at `path`.
    bool Exists(const std::string& path);
    // `file` relative to the root, for messages and AssetFile::fileName.
    std::string RelativeName(const std::filesystem::path& file);

private:
    std::optional<std::filesystem::path> FindAny(const std::filesystem::path& folder,
                                                 const std::string& stem);
    std::optional<std::filesystem::path> root_;
};

}  // namespace engine
