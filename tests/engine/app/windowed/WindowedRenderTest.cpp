#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/windowed/WindowedRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/app/windowed/PngImage.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TempPath.h"

namespace engine {
namespace {

constexpr int kHiddenLayer = 9;

Material* Flat(const char* name, Color color) {
    Material* material = Material::Create(name, color);
    material->shading = MaterialShading::Unlit;
    return material;
}

// An image on a screen canvas of its own, `size` pixels in the corner `corner` (0 or 1 each way).
Image* CornerImage(const char* name, Vector2 corner, Vector2 size) {
    GameObject* ui = GameObject::Create("Canvas");
    ui->AddComponent<Canvas>();
    ui->AddComponent<RectTransform>();
    auto* rect = GameObject::Create(name, &ui->transform())->AddComponent<RectTransform>();
    rect->Place(corner, {0, 0}, size);
    rect->pivot = corner;
    return rect->gameObject().AddComponent<Image>();
}

// A blue view with a red box in the middle; a second camera sees a green ball on a layer the
// first one skips and draws it into a texture shown on a quad to the right; a yellow UI box sits
// in the top-left corner.
void BuildSceneWithView(int viewSize) {
    RenderSettings::current().fog = false;
    GameObject* eye = GameObject::Create("Eye");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::blue();
    camera->cullingMask = ~(1 << kHiddenLayer);

    Primitives::Create(PrimitiveType::Cube, "Box", Flat("Red", Color::red()))
        ->transform()
        .setPosition({0, 0, 5});

    RenderTexture* view = RenderTexture::Create(viewSize, viewSize);
    GameObject* second = GameObject::Create("Second Eye");
    second->transform().setPosition({0, 50, 0});
    auto* other = second->AddComponent<Camera>();
    other->targetTexture = view;
    other->clearFlags = CameraClearFlags::SolidColor;
    other->backgroundColor = Color::green();
    other->cullingMask = 1 << kHiddenLayer;
    Material* screen = Flat("Screen", Color::white());
    screen->setMainTexture(view);
    Primitives::Create(PrimitiveType::Quad, "Screen", screen)
        ->transform()
        .setPosition({2.5f, 0, 5});

    CornerImage("Corner", {0, 1}, {100, 100})->color = Color::yellow();
}

void BuildScene() {
    BuildSceneWithView(64);
}

// Runs `build` in a window for `seconds` of game time (a few frames) and reads back the last
// one; the log lines go to `logLines` when given.
testing::PngImage RenderOnce(void (*build)(), std::vector<std::string>* logLines = nullptr,
                             double seconds = 0.2) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto folder = engine::testing::UniqueTempPath("doorkeeper-windowed-test");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string shot = (folder / "shot.png").string();
    ApplicationOptions options;
    options.seconds = seconds;
    options.screenshotPath = shot;
    options.dataDir = (folder / "data").string();
    options.logFile = (folder / "log.txt").string();
    int status = 0;
    {
        Application application(options, {{"Render", build}});
        EXPECT_TRUE(application.ok());
        status = RunWindowed(application);
    }
    EXPECT_EQ(status, 0);
    testing::PngImage image = testing::PngImage::Load(shot);
    if (logLines != nullptr) {
        std::ifstream log(options.logFile);
        for (std::string line; std::getline(log, line);)
            logLines->push_back(line);
    }
    std::filesystem::remove_all(folder);
    return image;
}

bool Near(std::array<int, 3> got, std::array<int, 3> want) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(got[i] - want[i]) > 12) return false;
    }
    return true;
}

TEST(WindowedRenderTest, DrawsCamerasRenderTexturesAndTheUiIntoTheScreenshot) {
    testing::PngImage image = RenderOnce(BuildScene);
    ASSERT_FALSE(image.empty());
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    EXPECT_TRUE(Near(image.At(640, 360), {255, 0, 0})) << "the box in the middle";
    EXPECT_TRUE(Near(image.At(1200, 700), {0, 0, 255})) << "the background";
    EXPECT_TRUE(Near(image.At(20, 20), {255, 235, 4})) << "the UI box, top-left";
    int screenX = 640 + 2.5f / (5.0f * std::tan(30.0f * 3.14159265f / 180.0f)) * 360.0f;
    EXPECT_TRUE(Near(image.At(screenX, 360), {0, 255, 0})) << "the second camera's view";
}

// A white floor seen from above with a blob shadow under an object in the middle.
void BuildShadowScene() {
    RenderSettings::current().fog = false;
    GameObject* eye = GameObject::Create("Eye");
    eye->transform().setPosition({0, 5, 0});
    eye->transform().setEulerAngles({90, 0, 0});
    auto* camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::black();
    Primitives::Create(PrimitiveType::Plane, "Floor", Flat("White", Color::white()));
    GameObject* body = GameObject::Create("Body");
    body->transform().setPosition({0, 0.5f, 0});
    body->AddComponent<BlobShadow>()->radius = 1.0f;
}

TEST(WindowedRenderTest, ABlobShadowDarkensTheFloorUnderItsObject) {
    testing::PngImage image = RenderOnce(BuildShadowScene);
    ASSERT_FALSE(image.empty());
    EXPECT_TRUE(Near(image.At(100, 100), {255, 255, 255})) << "the floor away from it";
    EXPECT_LT(image.At(640, 360)[0], 180) << "the floor under it";
}

// A camera whose texture the driver refuses (here: larger than any texture may be) draws
// nothing; the texture shows dark where it is used, one line says so, and the frame goes on.
void BuildRefusedTargetScene() {
    BuildSceneWithView(1 << 16);
}

TEST(WindowedRenderTest, ARenderTargetThatCannotBeMadeShowsDarkAndTheFrameGoesOn) {
    std::vector<std::string> lines;
    testing::PngImage image = RenderOnce(BuildRefusedTargetScene, &lines);
    ASSERT_FALSE(image.empty());
    int screenX = 640 + 2.5f / (5.0f * std::tan(30.0f * 3.14159265f / 180.0f)) * 360.0f;
    EXPECT_TRUE(Near(image.At(screenX, 360), {0, 0, 0})) << "the screen is dark";
    EXPECT_TRUE(Near(image.At(640, 360), {255, 0, 0})) << "the main view is drawn";
    int refused = 0;
    for (const std::string& line : lines)
        refused += line.find("cannot be drawn into") != std::string::npos;
    EXPECT_EQ(refused, 1) << "said once, not every frame";
}

// [SECTION] pictures and the debug overlay

// A view of one colour and nothing else.
void BuildPlainView(Color background) {
    RenderSettings::current().fog = false;
    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
}

std::string MagentaPng() {
    const unsigned char pixels[] = {255, 0, 255, 255, 255, 0, 255, 255,
                                    255, 0, 255, 255, 255, 0, 255, 255};
    return testing::PngBytes(2, 2, pixels);
}

// Closes the window after a number of frames, however long they take (a sanitizer build's are
// slow): for scenes that need a few frames, not a time.
class QuitAfterFrames : public Behaviour {
public:
    explicit QuitAfterFrames(int frames) : left_(frames) {}
    void Update() override {
        if (--left_ != 0) return;
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }

private:
    int left_;
};

constexpr double kUntilQuit = 60.0;

// Notes, every frame, whether the texture has let go of its pixels.
class ReleaseWatch : public Behaviour {
public:
    ReleaseWatch(Texture2D* texture, bool* released) : texture_(texture), released_(released) {}
    void Update() override { *released_ = texture_ && texture_->released(); }

private:
    Ref<Texture2D> texture_;
    bool* released_;
};

bool pictureReleased = false;

// A decoded (so unreadable) picture as a UI image filling the bottom-left corner.
void BuildPictureScene() {
    BuildPlainView(Color::blue());
    Texture2D* texture = RenderSystem::Current().Adopt(Texture2D::Decode(MagentaPng(), "Magenta"));
    Image* picture = CornerImage("Picture", {0, 0}, {200, 200});
    picture->sprite = Sprite::Create(texture);
    picture->gameObject().AddComponent<ReleaseWatch>(texture, &pictureReleased);
    picture->gameObject().AddComponent<QuitAfterFrames>(4);
}

TEST(WindowedRenderTest, ADecodedPictureIsDrawnFromTheGpuAfterItsPixelsAreReleased) {
    pictureReleased = false;
    testing::PngImage image = RenderOnce(BuildPictureScene, nullptr, kUntilQuit);
    ASSERT_FALSE(image.empty());
    EXPECT_TRUE(pictureReleased) << "the CPU copy goes once the picture is on the GPU";
    EXPECT_TRUE(Near(image.At(100, 620), {255, 0, 255})) << "the picture, bottom-left";
    EXPECT_TRUE(Near(image.At(640, 360), {0, 0, 255})) << "the view around it";
}

// Presses F3 (the debug overlay's key) as the scene starts.
class OverlayKey : public Behaviour {
public:
    void Start() override {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.scancode = SDL_SCANCODE_F3;
            SDL_PushEvent(&event);
        }
    }
};

void BuildOverlayScene() {
    BuildPlainView(Color::blue());
    GameObject* key = GameObject::Create("Key");
    key->AddComponent<OverlayKey>();
    key->AddComponent<QuitAfterFrames>(4);
}

// The overlay is ImGui's own window: dark, with white text from the one-channel font atlas.
TEST(WindowedRenderTest, TheDebugOverlayDrawsADarkWindowWithWhiteText) {
    testing::PngImage image = RenderOnce(BuildOverlayScene, nullptr, kUntilQuit);
    ASSERT_FALSE(image.empty());
    int white = 0, dark = 0, blue = 0;
    for (int y = 40; y < 90; ++y) {
        for (int x = 14; x < 400; ++x) {
            std::array<int, 3> c = image.At(x, y);
            white += Near(c, {255, 255, 255});
            dark += c[0] < 40 && c[1] < 40 && c[2] < 40;
            blue += Near(c, {0, 0, 255});
        }
    }
    EXPECT_GT(white, 300) << "the figures, in white";
    EXPECT_GT(dark, 8000) << "the window's background";
    EXPECT_EQ(blue, 0) << "the window covers the view";
    EXPECT_TRUE(Near(image.At(1000, 600), {0, 0, 255})) << "the view elsewhere";
}

}  // namespace
}  // namespace engine
