#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/ViewRay.h"

namespace engine {

enum class CameraClearFlags {
    Skybox,      // the sky gradient of the render settings
    SolidColor,  // backgroundColor
    Depth,       // keep the colours, clear depth (an overlay camera)
    Nothing
};

// Looks along its transform's forward (+Z). Cameras draw in order of `depth` (lowest first),
// each the layers in its culling mask, to the screen or to its target texture.
class Camera : public Component {
public:
    static constexpr int kEverything = ~0;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 200.0f;
    int cullingMask = kEverything;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::FromRGBA8(20, 24, 48);
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height
    Rect rect{0, 0, 1, 1};          // the part of the target drawn, as fractions
    Ref<RenderTexture> targetTexture;

    // The enabled camera tagged "MainCamera" with the lowest depth; without one, the screen
    // camera with the lowest depth; null when no camera is enabled.
    static Camera* main();
    // Enabled cameras by depth (stable for equal depths).
    static std::vector<Camera*> allCameras();

    bool DrawsLayer(int layer) const { return (cullingMask & (1 << layer)) != 0; }
    int pixelWidth() const;
    int pixelHeight() const;
    // Where the drawn part starts on the target, in pixels.
    Vector2 pixelOrigin() const;
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Pixels from the bottom-left of the camera's target; z is the distance in front of it.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // x and y in [0, 1] across the view; z as above.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The point at distance `screen.z` in front of the camera under pixel (x, y).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    ViewRay ScreenPointToRay(Vector2 screen) const;
    ViewRay ViewportPointToRay(Vector2 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
