/*
 * Checks an asset path part by part without touching the disk and reports the first problem found;
 * a refused path is escaped before it reaches the log.
 */
#include "engine/assets/AssetPath.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

std::optional<std::string> AssetPath::Problem(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.find('\0') != std::string_view::npos) return "the path contains a NUL character";
    if (path.front() == '/') return "absolute paths are not asset paths";
    size_t start = 0;
    // The bound is inclusive so that a trailing slash is caught: for "a/" the second round starts
    // at 2, the path's size, and finds an empty part.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") return "'..' would leave the assets folder";
        if (part.empty() || part == ".") return "empty and '.' parts are not allowed";
        start = end + 1;
    }
    return std::nullopt;
}

bool AssetPath::Check(std::string_view path) {
    std::optional<std::string> problem = Problem(path);
    if (problem) Log::Warning("Resources: refused path '{}': {}", Printable(path), *problem);
    return !problem;
}

std::string AssetPath::Printable(std::string_view path) {
    std::string shown;
    for (char c : path) {
        // Where char is signed, UTF-8 bytes would be negative and pass for control characters
        // without this cast.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += fmt::format("\\x{:02x}", byte);
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace engine
