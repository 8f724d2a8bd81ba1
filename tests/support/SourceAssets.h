#pragma once

#include <filesystem>

namespace engine::testing {

// The source tree's assets/, named by the build: a path taken from __FILE__ is relative when the
// compiler is given relative source paths (a compiler cache does that), and then depends on the
// folder the test runs in.
inline std::filesystem::path SourceAssets() {
    return DOORKEEPER_SOURCE_ASSETS;
}

}  // namespace engine::testing
