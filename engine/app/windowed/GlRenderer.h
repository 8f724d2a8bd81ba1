#pragma once

#include <array>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/windowed/GlProgram.h"
#include "engine/app/windowed/GlResources.h"
#include "engine/app/windowed/InstanceData.h"
#include "engine/app/windowed/SceneTarget.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class Mesh;
class Material;
class Renderer;
class RenderSystem;
struct RenderSettings;

// Draws the 3D view of every camera: the sky, opaque meshes in instanced batches (skinned parts
// included), outlines, decals, transparent meshes back to front, particles and lines.
// Cameras with a render texture draw first, then the screen cameras by depth.
class GlRenderer {
public:
    // Drawn after the camera's own passes with its view-projection: world texts and canvases.
    using OverlayHook = std::function<void(const Camera& camera, const glm::mat4& viewProjection)>;

    explicit GlRenderer(bool gles);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Puts the 3D view on the screen; the caller's UI draws after, at full resolution. At full
    // scale the cameras draw it now. Below (`sceneScale` < 1) the screen gets the view drawn by
    // the last RenderAhead, stretched, and the caller calls RenderAhead after presenting the
    // frame: the software rasterizer then shades the view while the next frame is made, and
    // the view shows the world one frame behind the UI.
    void Render(RenderSystem& system, int screenWidth, int screenHeight, const OverlayHook& overlay,
                float sceneScale = 1.0f);
    void RenderAhead(RenderSystem& system, const OverlayHook& overlay);
    // Instead of Render when the UI hides the whole view: a cleared screen.
    void RenderNoView(int screenWidth, int screenHeight);
    GlResources& resources() { return resources_; }
    int drawCalls() const { return drawCalls_; }

private:
    struct Item {
        const Mesh* mesh;
        GLuint texture;  // 0: untextured
        InstanceData instance;
        float distance;  // to the camera, for transparent items
    };
    struct Batch {
        const Mesh* mesh;
        GLuint texture;
        size_t first;
        GLsizei count;
    };
    enum class HullPass { Outline, Back, FrontFill, BackFill };
    struct Hull {
        const Mesh* mesh;
        size_t instance;
        HullPass pass;
    };
    struct SpriteVertex {
        float x, y, z;
        float u, v;
        uint32_t color;
    };
    struct SpriteBatch {
        GLuint texture;
        bool additive;
        bool decal;
        size_t first;
        GLsizei count;
    };

    struct View {
        int width;
        int height;
        float pixelScale;  // of the view to the screen
    };

    void DrawViews(RenderSystem& system, const View& view, const OverlayHook& overlay);
    // The bound target, all of it, to black and the far depth.
    void ClearTarget(int width, int height);
    void RenderScreenCameras(const std::vector<Camera*>& cameras, RenderSystem& system, int width,
                             int height, float pixelScale, const OverlayHook& overlay);
    void RenderCamera(Camera& camera, RenderSystem& system, const OverlayHook& overlay,
                      float pixelScale = 1.0f);
    void SetFrameUniforms(GlProgram& program, const Camera& camera, const RenderSettings& settings,
                          const glm::mat4& viewProjection);
    // `viewport`: the camera's x, y, width and height in the target, in pixels.
    void DrawSky(const Camera& camera, const RenderSettings& settings, const glm::ivec4& viewport);
    struct Sphere {
        glm::vec3 center;
        float radius;
    };
    // The radius on screen, in pixels, from which a round shape keeps each level of detail.
    static constexpr std::array<float, 3> kDetailAbovePixels{80.0f, 36.0f, 12.0f};

    void SetFrustum(const glm::mat4& viewProjection);
    static Sphere BoundingSphere(const Mesh& mesh, const glm::mat4& model);
    bool Visible(const Sphere& sphere) const;
    const Mesh* Detailed(const Mesh* mesh, const Sphere& sphere, const Camera& camera) const;
    void Collect(const Camera& camera, RenderSystem& system);
    void CollectRenderer(const Renderer& renderer, const Camera& camera);
    void AddItem(const Mesh* mesh, const glm::mat4& model, const Material* material, Color color,
                 const Camera& camera);
    void CollectOutlines(const Camera& camera, RenderSystem& system);
    void CollectSprites(const Camera& camera, RenderSystem& system);
    void AddQuad(Vector3 center, Vector3 right, Vector3 up, uint32_t color, bool flipU = false);
    void BeginSpriteBatch(GLuint texture, bool additive, bool decal);
    void DrawOpaque(const Camera& camera, const RenderSettings& settings,
                    const glm::mat4& viewProjection);
    void DrawShellsAndTransparent();
    void UseFor(GLuint texture);
    float Nearest(const Batch& batch) const;
    void DrawSprites(const Camera& camera, const RenderSettings& settings,
                     const glm::mat4& viewProjection);
    void DrawBatch(const Batch& batch);

    bool gles_;
    std::string error_;
    GlResources resources_;
    SceneTarget sceneTarget_;
    std::optional<View> ahead_;
    GlProgram lit_;
    GlProgram litTextured_;
    GlProgram sprite_;
    GlProgram sky_;
    GLuint skyVao_ = 0;
    GLuint spriteVao_ = 0;
    GLuint spriteBuffer_ = 0;
    int frames_ = 0;
    int drawCalls_ = 0;

    std::vector<Item> opaqueItems_;
    std::vector<Item> transparentItems_;
    std::vector<InstanceData> instances_;
    std::vector<float> opaqueDistances_;  // per opaque instance, parallel to instances_
    GlProgram* current_ = &lit_;
    std::vector<Batch> opaque_;
    std::vector<Batch> transparent_;
    std::vector<Hull> hulls_;
    std::vector<SpriteVertex> spriteVertices_;
    std::vector<SpriteBatch> spriteBatches_;
    std::vector<Matrix4x4> partMatrices_;
    std::array<glm::vec4, 6> frustum_;
};

}  // namespace engine
