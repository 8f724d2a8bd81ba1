#pragma once

#include <stb_image.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace engine::testing {

// A PNG read back for checks: pixels from the top-left, RGB.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    static PngImage Load(const std::string& path) {
        PngImage image;
        int channels = 0;
        // The thread's own setting, which wins over the global one: Texture2D::Decode sets it.
        stbi_set_flip_vertically_on_load_thread(0);
        unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
        if (data != nullptr) {
            image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
            stbi_image_free(data);
        }
        return image;
    }
    bool empty() const { return rgb.empty(); }
    std::array<int, 3> At(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // How many different colours the picture holds (a blank frame has one or two).
    size_t DistinctColors() const {
        std::set<int> colors;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            colors.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
        return colors.size();
    }
};

}  // namespace engine::testing
