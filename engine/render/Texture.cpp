/*
 * Manages texture pixels in memory through three states: encoded file bytes, decoded RGBA, and
 * released. Decode reads the header and keeps the bytes, HasPixels guards pixel access and runs
 * DecodeFile when bytes are still waiting, and Uploaded drops what an unreadable texture holds.
 * Writes change only memory, so Apply must follow them to move the version that signals a new
 * upload. Render textures carry just a size here.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

uint8_t ToByte(float value) {
    // Clamping first keeps values outside 0 to 1 from wrapping in the byte; 0.5 becomes 127.5 and
    // rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void FreePixels(void* pixels) {
    std::free(pixels);
}

// Opaque white, as a new texture starts.
uint8_t* AllocateWhite(size_t bytes) {
    auto* pixels = static_cast<uint8_t*>(std::malloc(bytes));
    if (pixels == nullptr) throw std::bad_alloc();
    std::memset(pixels, 255, bytes);
    return pixels;
}

}  // namespace

// Sizes are raised to at least 1, so the pixel buffer is never empty and the clamps in GetPixel
// have a valid upper limit.
Texture::Texture(std::string textureName, int width, int height)
    : Object(std::move(textureName)), width_(std::max(width, 1)), height_(std::max(height, 1)) {}

Texture2D::Texture2D(int width, int height, std::string textureName)
    : Texture(std::move(textureName), width, height),
      pixels_(nullptr, FreePixels),
      readable_(true) {
    pixels_.reset(AllocateWhite(ByteCount()));
}

// Leaves the pixels null: non-empty encoded bytes are what mark a picture as still to be decoded.
Texture2D::Texture2D(int width, int height, std::string textureName, std::string encoded,
                     bool readable)
    : Texture(std::move(textureName), width, height),
      pixels_(nullptr, FreePixels),
      encoded_(std::move(encoded)),
      readable_(readable) {}

Texture2D* Texture2D::Create(int width, int height, std::string name) {
    return RenderSystem::Current().Adopt(
        std::make_unique<Texture2D>(width, height, std::move(name)));
}

// The header now, so that a file that is no picture gives no texture; the pixels when first
// needed (at once when readable).
std::unique_ptr<Texture2D> Texture2D::Decode(const std::string& bytes, std::string name,
                                             bool readable) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                               static_cast<int>(bytes.size()), &width, &height, &channels)) {
        Log::Warning("Texture '{}' cannot be read: {}", name, stbi_failure_reason());
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. The bytes are copied, which lets
    // decoding happen after the caller's buffer is gone.
    std::unique_ptr<Texture2D> texture(
        new Texture2D(width, height, std::move(name), bytes, readable));
    if (readable && !texture->DecodeFile()) return nullptr;
    return texture;
}

bool Texture2D::DecodeFile() const {
    int width = 0, height = 0, channels = 0;
    // stb_image puts the top row first by default; flipping makes row 0 the bottom one, as the
    // pixel indexing expects. This variant changes the setting for the current thread only.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 forces RGBA output whatever channels the file has, matching ByteCount.
    stbi_uc* data =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(encoded_.data()),
                              static_cast<int>(encoded_.size()), &width, &height, &channels, 4);
    // Swapping releases the memory, which clear() need not do. It happens before the result is
    // checked, so a broken picture is tried only once.
    std::string().swap(encoded_);
    // ByteCount relies on the header's size, so a buffer of another size could be read past its
    // end.
    if (data == nullptr || width != width_ || height != height_) {
        Log::Warning("Texture '{}' cannot be read: {}", name,
                     data == nullptr ? stbi_failure_reason() : "its size changed");
        stbi_image_free(data);
        warnedReleased_ = true;  // that was the why
        return false;
    }
    pixels_ = PixelBuffer(data, stbi_image_free);
    return true;
}

void Texture2D::RegisterLoader() {
    Resources::RegisterLoader<Texture2D>({"png", "jpg"}, [](const AssetFile& file) {
        // "Icons/cash.png" is named "cash.png". Without a slash, npos + 1 wraps to 0 and the whole
        // path is kept.
        return Decode(file.bytes, file.path.substr(file.path.find_last_of('/') + 1));
    });
}

void Texture2D::SetPixel(int x, int y, Color color) {
    // Writes outside the picture are dropped, whereas GetPixel takes the nearest edge pixel.
    if (!HasPixels("SetPixel") || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Four bytes a pixel, row by row: in a texture 4 wide, x 1 and y 2 start at byte (2 * 4 + 1) *
    // 4 = 36. The cast makes the product size_t, so large pictures do not overflow int.
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!HasPixels("GetPixel")) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

void Texture2D::Fill(Color color) {
    if (!HasPixels("Fill")) return;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, y, color);
}

// A released texture has nothing new to upload; its GPU copy stays as it is.
void Texture2D::Apply() {
    if (HasPixels("Apply")) Touch();
}

// The span points into the texture's own buffer, so for an unreadable texture it must not be used
// after Uploaded.
std::span<const uint8_t> Texture2D::pixels() const {
    if (!HasPixels("pixels")) return {};
    return {pixels_.get(), ByteCount()};
}

void Texture2D::Uploaded() {
    if (readable_) return;
    pixels_.reset();
    // Leftover file bytes would make the next HasPixels decode the picture again.
    std::string().swap(encoded_);
}

bool Texture2D::HasPixels(const char* operation) const {
    // Must come before the released() check: decoding either fills the pixels or, on failure,
    // leaves both buffers empty, which then counts as released.
    if (!encoded_.empty()) DecodeFile();
    if (!released()) return true;
    if (!warnedReleased_)
        Log::Warning(
            "Texture '{}': {} does nothing, its pixels are not in memory (an unreadable texture "
            "lets them go once on the GPU; decode it readable to write or read it)",
            name, operation);
    warnedReleased_ = true;
    return false;
}

RenderTexture::RenderTexture(int width, int height, std::string textureName)
    : Texture(std::move(textureName), width, height) {}

RenderTexture* RenderTexture::Create(int width, int height, std::string name) {
    return RenderSystem::Current().Adopt(
        std::make_unique<RenderTexture>(width, height, std::move(name)));
}

}  // namespace engine
