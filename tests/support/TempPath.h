#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include <fmt/format.h>

namespace engine::testing {

// A random token fixed for the life of this test process. ctest runs each test as a process of
// its own, in parallel, so fixed names would collide; the process id is no help where it is the
// same for every process (WebAssembly under node always reports 42).
inline const std::string& ProcessToken() {
    static const std::string token = [] {
        std::random_device entropy;
        uint64_t high = entropy(), low = entropy();
        return fmt::format("{:016x}", (high << 32) ^ low);
    }();
    return token;
}

// A path in the temporary folder that no other test process uses.
inline std::filesystem::path UniqueTempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + ProcessToken());
}

}  // namespace engine::testing
