#pragma once

#include <stb_image_write.h>

#include <string>

namespace engine::testing {

// A PNG file's bytes of `width` × `height` RGBA pixels, rows from the top.
inline std::string PngBytes(int width, int height, const unsigned char* rgba) {
    std::string bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
        },
        &bytes, width, height, 4, rgba, width * 4);
    return bytes;
}

}  // namespace engine::testing
