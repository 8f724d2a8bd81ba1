/*
 * Reads small text files and turns failure into a plain value instead of an exception, so callers
 * can probe paths that may not exist.
 */
#include "engine/platform/SystemFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

std::optional<std::string> SystemFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Reads to the end of the stream, because files under /proc report a size of 0.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SystemFile::FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

unsigned long SystemFile::Number(const std::string& text, int base) {
    try {
        // Stops at the first character that is no digit, so "12 kB" gives 12; text without a
        // number or out of range throws.
        return std::stoul(text, nullptr, base);
    } catch (const std::exception&) {
        return 0;
    }
}

std::filesystem::path SystemFile::Under(const std::filesystem::path& root, const char* path) {
    // The leading slash has to go, since joining an absolute path would discard root.
    return root / std::filesystem::path(path).relative_path();
}

}  // namespace engine
