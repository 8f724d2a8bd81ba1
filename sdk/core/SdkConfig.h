#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

// Keys, ad unit identifiers and endpoints of the outside services live in JSON files under
// config/ (one per service, e.g. config/ads.json), never in code.
class SdkConfig {
public:
    // The folder of the configuration files; defaults to DefaultRoot() of this program.
    static void SetRoot(const std::string& directory);
    static const std::string& Root();
    // `config/` beside `executable` when that folder exists (an installed or moved game), else
    // the source tree's config/ this program was built from.
    static std::string DefaultRoot(const std::filesystem::path& executable);
    // The parsed file `<root>/<name>.json`, or an empty object (and an error line) when it is
    // missing or malformed. Names are plain words: no separators.
    static nlohmann::json Load(const std::string& name);
    // A string value at a JSON pointer ("/android/interstitial"), or `fallback`.
    static std::string String(const std::string& name, const std::string& pointer,
                              const std::string& fallback = {});
};

}  // namespace sdk
