#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Small reads of the kernel's and the distribution's text files (/proc, /sys, /etc).
class SystemFile {
public:
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // The first line without its line break; empty when the file cannot be read.
    static std::string FirstLine(const std::filesystem::path& file);
    // An unsigned number in the given base ("0x1003" in base 16 too); 0 when it is none.
    static unsigned long Number(const std::string& text, int base);
    // `path` under `root`, so tests can stand a folder in for "/".
    static std::filesystem::path Under(const std::filesystem::path& root, const char* path);
};

}  // namespace engine
