#pragma once

#include <string>

namespace engine {

// Writes the bound framebuffer (width × height pixels) as a PNG; false and a log line on failure.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace engine
