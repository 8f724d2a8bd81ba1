#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// The GPU copies of meshes and textures, keyed by their objects' handles (never copied with the
// objects), refreshed when an object's version moves and deleted once the object is gone.
class GlResources {
public:
    struct MeshBuffers {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
    };
    struct TextureBuffers {
        GLuint texture = 0;
        GLuint framebuffer = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
        uint64_t version = 0;
        // A render target the driver refused at this size: no framebuffer, tried again only
        // when the size changes.
        bool failed = false;
    };

    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // The mesh's vertex array; instance attributes (3–8) read from `instances` when bound.
    const MeshBuffers& MeshOf(const Mesh& mesh);
    GLuint instanceBuffer() const { return instances_; }
    // Points the instance attributes of the bound vertex array at `offset` bytes into the
    // instance buffer.
    static void PointInstances(size_t offset);

    // The GPU copy of a picture (uploaded when its version moved; an unreadable picture then
    // releases its pixels) or of a render texture's target.
    GLuint TextureOf(Texture& texture);
    // The render target of a render texture (made on first use). When the driver cannot make
    // it (no room, a size it does not take, a lost context) it logs one line and the result
    // has no framebuffer: the camera skips it and the texture samples as nothing.
    const TextureBuffers& TargetOf(const RenderTexture& texture);

    // The font atlas from its alpha, one byte a pixel (sampled as white with that alpha);
    // replaces the one uploaded before.
    GLuint UploadFontAtlas(int width, int height, const uint8_t* alpha);

    GLuint white() const { return white_; }
    GLuint softDot() const { return softDot_; }
    GLuint stamp() const { return stamp_; }

    // Deletes the copies of objects that no longer exist.
    void Sweep();

private:
    static uint64_t Key(ObjectHandle handle) {
        return (static_cast<uint64_t>(handle.generation) << 32) | handle.index;
    }
    void Upload(MeshBuffers& buffers, const Mesh& mesh);
    static void Upload(TextureBuffers& buffers, Texture2D& picture);
    static void Delete(MeshBuffers& buffers);
    static void Delete(TextureBuffers& buffers);
    static bool MakeTarget(TextureBuffers& buffers);

    std::unordered_map<uint64_t, MeshBuffers> meshes_;
    std::unordered_map<uint64_t, TextureBuffers> textures_;
    GLuint instances_ = 0;
    GLuint white_ = 0;
    GLuint black_ = 0;
    GLuint softDot_ = 0;
    GLuint stamp_ = 0;
    GLuint fontAtlas_ = 0;
};

}  // namespace engine
