/*
 * Reads the bound framebuffer back from OpenGL and saves it as an opaque PNG.
 */
#include "engine/app/windowed/Screenshot.h"

#include <GL/glew.h>
#include <stb_image_write.h>

#include <vector>

#include "engine/core/Log.h"

namespace engine {

bool WriteScreenshot(const std::string& path, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Opaque: the window has no use for the alpha the blending left behind.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    // OpenGL's first row is the bottom one, a PNG's the top. The setting is global to stb and
    // stays on for later writes.
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        Log::Error("Screenshot: cannot write '{}'", path);
        return false;
    }
    Log::Info("Screenshot written to '{}'", path);
    return true;
}

}  // namespace engine
