#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, std::string name = "Texture2D");
    // A texture the current World keeps while anything refers to it.
    static Texture2D* Create(int width, int height, std::string name = "Texture2D");
    // PNG, JPEG, BMP or TGA bytes; null (and a warning) when they cannot be read.
    static std::unique_ptr<Texture2D> Decode(const std::string& bytes, std::string name);
    // Lets Resources::Load<Texture2D>("Icons/cash") read .png and .jpg files of the current
    // World's assets folder.
    static void RegisterLoader();

    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    void Fill(Color color);
    // Marks the pixels changed so that the next frame uploads them.
    void Apply() { Touch(); }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

private:
    std::vector<uint8_t> pixels_;
};

// A texture a camera draws into (the X-ray tablet's screen, mirrors, previews).
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, std::string name = "RenderTexture");
    static RenderTexture* Create(int width, int height, std::string name = "RenderTexture");
};

}  // namespace engine
