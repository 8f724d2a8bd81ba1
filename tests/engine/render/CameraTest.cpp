/*
 * Checks camera projection, the order and choice of cameras, and the view settings. Screen points
 * are in pixels from the bottom left, with the distance ahead of the camera as z, which is what
 * lets a projected point be turned back into a world point. Projection depends on the shared
 * Screen size, so those tests set it first.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

class CameraTest : public testing::EngineTest {
protected:
    Camera* MakeCamera(const char* name, float depth, Vector3 position = {}) {
        GameObject* object = Make(name);
        object->transform().setPosition(position);
        auto* camera = object->AddComponent<Camera>();
        camera->depth = depth;
        return camera;
    }
};

TEST_F(CameraTest, ProjectsPointsAheadToTheScreenAndBack) {
    Screen::SetSize(1280, 720);
    Camera* camera = MakeCamera("Eye", 0, {1, 2, 3});
    // The point lies 10 straight ahead of the eye, so it lands at the middle of 1280 by 720 with z
    // equal to 10.
    Vector3 center = camera->WorldToScreenPoint({1, 2, 13});
    EXPECT_NEAR(center.x, 640.0f, 1e-3f);
    EXPECT_NEAR(center.y, 360.0f, 1e-3f);
    EXPECT_NEAR(center.z, 10.0f, 1e-4f);

    Vector3 right = camera->WorldToScreenPoint({3, 2, 13});
    EXPECT_GT(right.x, 640.0f) << "+X is to the right";
    Vector3 up = camera->WorldToScreenPoint({1, 4, 13});
    EXPECT_GT(up.y, 360.0f) << "+Y is up; screen y counts from the bottom";

    // The z of 10 carried over from the projection tells how far along the ray the point lies; x
    // and y alone would fix only a direction.
    Vector3 back = camera->ScreenToWorldPoint(right);
    EXPECT_TRUE(Vector3::Approximately(back, {3, 2, 13}, 1e-3f));
    ViewRay ray = camera->ScreenPointToRay({640, 360});
    EXPECT_TRUE(Vector3::Approximately(ray.direction, Vector3::forward(), 1e-4f));
}

TEST_F(CameraTest, TheVerticalFieldOfViewSpansTheScreenHeight) {
    Screen::SetSize(1280, 720);
    Camera* camera = MakeCamera("Eye", 0);
    camera->fieldOfView = 90.0f;
    // At distance 5 a 90° view is 10 high: a point 5 up lies on the top edge.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 5, 5}).y, 720.0f, 1e-2f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraAndAllCamerasRunByDepth) {
    Camera* overlay = MakeCamera("Overlay", 5);
    Camera* world = MakeCamera("World", -1);
    Camera* tagged = MakeCamera("Player", 2);
    EXPECT_EQ(Camera::main(), world) << "without a tag: the lowest screen camera";
    // The tag outranks depth: this camera has depth 2 and still replaces the one at -1.
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    // Sorted by rising depth, -1, 2, 5, although the overlay was created first.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{world, tagged, overlay}));
    // A disabled camera leaves the list even though it still carries the main tag.
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{world, overlay}));
}

TEST_F(CameraTest, ARenderTextureGivesTheViewItsSizeAndTheCullingMaskPicksLayers) {
    Camera* camera = MakeCamera("XRay", 0);
    RenderTexture* target = RenderTexture::Create(320, 240);
    camera->targetTexture = target;
    EXPECT_EQ(camera->pixelWidth(), 320);
    EXPECT_FLOAT_EQ(camera->aspect(), 320.0f / 240.0f);
    // Bit n of the mask stands for layer n, so this view draws layers 9 and 10 and leaves out
    // layer 0.
    camera->cullingMask = (1 << 9) | (1 << 10);
    EXPECT_TRUE(camera->DrawsLayer(9));
    EXPECT_FALSE(camera->DrawsLayer(0));
}

}  // namespace
}  // namespace engine
