#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::testing {

// A path in the temporary folder that no other test process uses: ctest runs each test as a
// process of its own, in parallel, so fixed names would collide.
inline std::filesystem::path UniqueTempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

}  // namespace engine::testing
