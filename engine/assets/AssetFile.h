#pragma once

#include <string>

namespace engine {

// What a loader gets: one file of the assets folder, read whole.
struct AssetFile {
    std::string path;  // the asset path asked for: "Characters/Character3"
    std::string
        fileName;       // the file it came from, relative to the root: "Characters/Character3.json"
    std::string bytes;  // the file's contents, byte for byte
};

}  // namespace engine
