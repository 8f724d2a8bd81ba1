#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// Something a material or an image can sample. The GPU copy lives in the windowed backend, keyed
// by the texture's handle and refreshed when `version` moves.
class Texture : public Object {
public:
    Texture(std::string name, int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t version() const { return version_; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

protected:
    void Touch() { ++version_; }
    int width_;
    int height_;

private:
    uint64_t version_ = 1;
};

// A texture with pixels in memory: RGBA, 8 bits a channel, rows from the bottom up.
//
// A readable texture keeps its pixels for as long as it lives, so that they can be written and
// read again. An unreadable one keeps its file until its pixels are first needed (most pictures
// wait for their first draw, some never come) and lets the pixels go once the GPU has its copy
// (the graphics driver keeps one of its own); after that, reads give clear, writes do nothing
// and the first of them logs why. Made textures are readable; decoded ones are not unless asked.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, std::string name = "Texture2D");
    // A texture the current World keeps while anything refers to it.
    static Texture2D* Create(int width, int height, std::string name = "Texture2D");
    // PNG, JPEG, BMP or TGA bytes; null (and a warning) when they are no picture. A picture
    // whose data turns out broken when its pixels are first needed logs it and has none.
    static std::unique_ptr<Texture2D> Decode(const std::string& bytes, std::string name,
                                             bool readable = false);
    // Lets Resources::Load<Texture2D>("Icons/cash") read .png and .jpg files of the current
    // World's assets folder.
    static void RegisterLoader();

    bool isReadable() const { return readable_; }
    // The pixels were let go after the upload (or the file failed to decode); only the GPU
    // copy, if any, is left.
    bool released() const { return pixels_ == nullptr && encoded_.empty(); }

    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    void Fill(Color color);
    // Marks the pixels changed so that the next frame uploads them.
    void Apply();
    // Decoded on the first call for a picture still in its file; empty once released.
    std::span<const uint8_t> pixels() const;
    // The GPU holds the current pixels: an unreadable texture releases its own.
    void Uploaded();

private:
    // Pixels come from malloc (ours) or stb_image (decoded, taken over without a copy); each
    // is freed the way it was made.
    using PixelBuffer = std::unique_ptr<uint8_t[], void (*)(void*)>;
    Texture2D(int width, int height, std::string name, std::string encoded, bool readable);
    size_t ByteCount() const { return static_cast<size_t>(width_) * height_ * 4; }
    // Decodes a picture still in its file; false, and a warning the first time, when there are
    // no pixels to work on.
    bool HasPixels(const char* operation) const;
    bool DecodeFile() const;

    // Both are filled in when first needed, by const reads too.
    mutable PixelBuffer pixels_;
    mutable std::string encoded_;
    bool readable_;
    mutable bool warnedReleased_ = false;
};

// A texture a camera draws into (the X-ray tablet's screen, mirrors, previews).
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, std::string name = "RenderTexture");
    static RenderTexture* Create(int width, int height, std::string name = "RenderTexture");
};

}  // namespace engine
