#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Asset paths are relative, '/'-separated and extension-less: "Characters/Character3". Only the
// canonical spelling is accepted, so a path can neither leave the assets root nor name one asset
// twice under different keys.
class AssetPath {
public:
    // Why `path` is refused, or nothing when it is a valid asset path.
    static std::optional<std::string> Problem(std::string_view path);
    // Logs a warning and returns false for a refused path.
    static bool Check(std::string_view path);
    // `path` with control characters shown as escapes, for log lines.
    static std::string Printable(std::string_view path);
};

}  // namespace engine
