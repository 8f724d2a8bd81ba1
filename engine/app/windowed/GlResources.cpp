/*
 * Builds and owns the OpenGL buffers, textures and render targets behind engine objects, plus a
 * few built-in textures and the shared instance buffer. MeshOf and TextureOf look an object up by
 * its handle, refresh the GPU copy when the stored version differs, and hand out the GL names;
 * TargetOf does the same for render textures, going by size instead of version. Sweep drops
 * entries whose object no longer resolves, and the destructor drops the rest. Calls that reach GL
 * need the owning context current, and many of them change the bound texture, vertex array, buffer
 * or framebuffer.
 */
#include "engine/app/windowed/GlResources.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/app/windowed/InstanceData.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr GLsizei kVertexStride = 8 * sizeof(float);

// Leaves the new texture bound, so the upload and sampling calls that follow act on it. Unpack
// alignment 1 reads rows without padding: a row of 5 single-byte pixels takes 5 bytes, where the
// default of 4 would step 8.
GLuint NewTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return texture;
}

// Acts on the bound texture. The filters must be ones without mipmaps because only level 0 is
// uploaded; GL's default minifying filter would leave the texture incomplete.
void SetSampling(bool smooth, bool repeat) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// With null `rgba` the storage is allocated but its content is undefined, which is how MakeTarget
// gets a texture to draw into.
GLuint MakeTexture(int width, int height, const uint8_t* rgba, bool smooth, bool repeat) {
    GLuint texture = NewTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    SetSampling(smooth, repeat);
    return texture;
}

// Samples as white with the given alpha. One byte a pixel read through a swizzle; WebGL 2 has
// no swizzle, so the browser gets luminance and alpha, two bytes a pixel.
GLuint MakeWhiteWithAlpha(int width, int height, const uint8_t* alpha) {
    GLuint texture = NewTexture();
#ifdef __EMSCRIPTEN__
    // Filling with 255 makes every luminance byte white, so the loop writes only the odd bytes:
    // alphas 10 and 200 become 255, 10, 255, 200.
    std::vector<uint8_t> pairs(static_cast<size_t>(width) * height * 2, 255);
    for (size_t i = 0; i < pairs.size() / 2; ++i)
        pairs[i * 2 + 1] = alpha[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, pairs.data());
#else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
    // A texel stored as r is sampled as (1, 1, 1, r).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
#endif
    SetSampling(true, false);
    return texture;
}

// A white picture whose alpha is `alpha(distance from the centre, 0…1 at the edge)`.
template <class Fn>
GLuint MakeRound(int size, Fn alpha) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured at the pixel's centre and scaled to -1…1: with size 64, x = 0 gives -0.984
            // and x = 63 gives 0.984, so the picture is symmetric.
            float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            float a = std::clamp(alpha(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
            pixels[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(a * 255.0f);
        }
    }
    return MakeTexture(size, size, pixels.data(), true, false);
}

}  // namespace

GlResources::GlResources() {
    // MeshOf records this buffer's name in each vertex array, so the name has to stay the same for
    // as long as those arrays live.
    glGenBuffers(1, &instances_);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, false, true);
    const uint8_t black[4] = {0, 0, 0, 255};
    black_ = MakeTexture(1, 1, black, false, true);
    softDot_ = MakeRound(64, [](float d) {
        float t = 1.0f - d;
        return t * t * (3.0f - 2.0f * t);
    });
    // An inked stamp: a ring and a solid middle, with soft, slightly worn edges.
    stamp_ = MakeRound(128, [](float d) {
        // 1 between `from` and `to`, falling to 0 over the last 1/40 = 0.025 inside each end. At d
        // = 0.79 the ring gives 0.01 * 40 = 0.4; at d = 0.7 both bands are 0, the gap between ring
        // and middle. The middle starts at -1 so that d = 0 lies well inside it and gets the full
        // 0.85.
        auto band = [d](float from, float to) {
            return std::clamp((d - from) * 40.0f, 0.0f, 1.0f) *
                   std::clamp((to - d) * 40.0f, 0.0f, 1.0f);
        };
        return std::max(band(0.78f, 0.97f), band(-1.0f, 0.62f) * 0.85f);
    });
}

GlResources::~GlResources() {
    for (auto& entry : meshes_)
        Delete(entry.second);
    for (auto& entry : textures_)
        Delete(entry.second);
    glDeleteBuffers(1, &instances_);
    GLuint own[] = {white_, black_, softDot_, stamp_};
    glDeleteTextures(4, own);
    if (fontAtlas_ != 0) glDeleteTextures(1, &fontAtlas_);
}

// The old texture is deleted, so its name must not be used after this call; take the returned one.
GLuint GlResources::UploadFontAtlas(int width, int height, const uint8_t* alpha) {
    if (fontAtlas_ != 0) glDeleteTextures(1, &fontAtlas_);
    fontAtlas_ = MakeWhiteWithAlpha(width, height, alpha);
    return fontAtlas_;
}

// A vertex attribute holds at most four floats, so the model matrix takes attributes 3 to 6, one a
// column. glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at that
// moment, so the instance buffer has to be bound there first. With 96 bytes an instance, `offset`
// 192 starts at the third one, and its column 2 is read from 192 + 32 = 224.
void GlResources::PointInstances(size_t offset) {
    for (int column = 0; column < 4; ++column) {
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(offset + sizeof(float) * 4 * column));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(offset + offsetof(InstanceData, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(offset + offsetof(InstanceData, emission)));
}

void GlResources::Upload(MeshBuffers& buffers, const Mesh& mesh) {
    std::vector<float> interleaved;
    interleaved.reserve(mesh.vertices.size() * 8);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector3 p = mesh.vertices[i];
        // Normals and uvs may be fewer than the vertices; the missing ones are filled in, so each
        // vertex still takes eight floats and the stride holds.
        Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
        Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    // The index buffer binding is part of the bound vertex array, so this array comes first;
    // otherwise that binding would land in whichever array was bound before.
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    buffers.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    buffers.version = mesh.version();
}

// The returned reference points into meshes_: it survives later insertions, but not a Sweep that
// removes the mesh.
const GlResources::MeshBuffers& GlResources::MeshOf(const Mesh& mesh) {
    MeshBuffers& buffers = meshes_[Key(mesh.handle())];
    // The attribute layout is described once. Upload refills the same buffer names, so it stays
    // valid when the mesh changes.
    if (buffers.vao == 0) {
        glGenVertexArrays(1, &buffers.vao);
        glGenBuffers(1, &buffers.vertices);
        glGenBuffers(1, &buffers.indices);
        glBindVertexArray(buffers.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
        // The attributes set from here on read the instance buffer and advance once an instance
        // (divisor 1) instead of once a vertex.
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        for (GLuint attribute = 3; attribute <= 8; ++attribute) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribDivisor(attribute, 1);
        }
        PointInstances(0);
    }
    if (buffers.version != mesh.version()) Upload(buffers, mesh);
    return buffers;
}

GLuint GlResources::TextureOf(Texture& texture) {
    if (const auto* target = dynamic_cast<const RenderTexture*>(&texture)) {
        GLuint drawn = TargetOf(*target).texture;
        return drawn != 0 ? drawn : black_;  // a target that could not be made shows dark
    }
    // Whatever is not a RenderTexture is taken to be a Texture2D, unchecked; another kind of
    // Texture needs its own branch above.
    auto& picture = static_cast<Texture2D&>(texture);
    TextureBuffers& buffers = textures_[Key(texture.handle())];
    bool stale = buffers.texture == 0 || buffers.version != texture.version();
    // A released picture has no pixels to send, so an older copy on the GPU stays in use even if
    // the version has moved.
    if (stale && !picture.released()) Upload(buffers, picture);
    // Released pixels that never reached this context's GPU show dark.
    return buffers.texture != 0 ? buffers.texture : black_;
}

// With no pixels the stored texture and version stay as they were, so the next TextureOf tries
// again. Filter and wrap modes are applied here too, so changing them takes effect with the next
// upload.
void GlResources::Upload(TextureBuffers& buffers, Texture2D& picture) {
    std::span<const uint8_t> pixels = picture.pixels();
    if (pixels.empty()) return;  // a file that failed to decode
    if (buffers.texture != 0) glDeleteTextures(1, &buffers.texture);
    buffers.texture = MakeTexture(picture.width(), picture.height(), pixels.data(),
                                  picture.filterMode == FilterMode::Bilinear,
                                  picture.wrapMode == TextureWrapMode::Repeat);
    buffers.width = picture.width();
    buffers.height = picture.height();
    buffers.version = picture.version();
    // Last, because an unreadable picture gives up its pixels here and the `pixels` span would no
    // longer be valid.
    picture.Uploaded();
}

const GlResources::TextureBuffers& GlResources::TargetOf(const RenderTexture& texture) {
    TextureBuffers& buffers = textures_[Key(texture.handle())];
    bool sameSize = buffers.width == texture.width() && buffers.height == texture.height();
    // A refused size counts as settled too, so repeated calls neither ask the driver again nor
    // repeat the warning.
    if (sameSize && (buffers.framebuffer != 0 || buffers.failed)) return buffers;
    Delete(buffers);
    buffers.width = texture.width();
    buffers.height = texture.height();
    if (!MakeTarget(buffers)) {
        Log::Warning("Render texture '{}' ({}x{}) cannot be drawn into; its camera shows nothing",
                     texture.name, buffers.width, buffers.height);
        // Delete clears the whole struct, size included, so the refused size is stored again for
        // the check above to recognise.
        Delete(buffers);
        buffers.width = texture.width();
        buffers.height = texture.height();
        buffers.failed = true;
    }
    return buffers;
}

// On failure, whatever was made so far stays in `buffers` for TargetOf to delete. Once past the
// size check it ends with the default framebuffer bound, so a caller must bind the target itself
// before drawing.
bool GlResources::MakeTarget(TextureBuffers& buffers) {
    if (buffers.width <= 0 || buffers.height <= 0) return false;
    // Drains errors left by earlier calls, so that the glGetError below reports only on this
    // target's own allocations.
    while (glGetError() != GL_NO_ERROR) {
    }
    buffers.texture = MakeTexture(buffers.width, buffers.height, nullptr, true, false);
    glGenRenderbuffers(1, &buffers.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, buffers.width, buffers.height);
    glGenFramebuffers(1, &buffers.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, buffers.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, buffers.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers.depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                    glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void GlResources::Sweep() {
    auto sweep = [](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            // Undoes Key: the low 32 bits are the index, the high 32 the generation. Key
            // 0x200000007 is index 7, generation 2.
            ObjectHandle handle{static_cast<uint32_t>(it->first),
                                static_cast<uint32_t>(it->first >> 32)};
            if (Object::Resolve(handle) != nullptr) {
                ++it;
                continue;
            }
            Delete(it->second);
            it = map.erase(it);
        }
    };
    sweep(meshes_);
    sweep(textures_);
}

void GlResources::Delete(MeshBuffers& buffers) {
    glDeleteVertexArrays(1, &buffers.vao);
    glDeleteBuffers(1, &buffers.vertices);
    glDeleteBuffers(1, &buffers.indices);
    buffers = {};
}

void GlResources::Delete(TextureBuffers& buffers) {
    if (buffers.texture != 0) glDeleteTextures(1, &buffers.texture);
    if (buffers.framebuffer != 0) glDeleteFramebuffers(1, &buffers.framebuffer);
    if (buffers.depth != 0) glDeleteRenderbuffers(1, &buffers.depth);
    // Zeroed names let TargetOf reuse the entry at once and keep a second Delete from touching
    // names GL may have given out again.
    buffers = {};
}

}  // namespace engine
