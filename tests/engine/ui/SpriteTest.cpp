/*
 * Writes a tiny PNG under a temporary resource root, loads it through the sprite loader and checks
 * the result: the rectangle in pixels, the same area in texture coordinates, the row order and the
 * texture still being there two frames later.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/ui/Sprite.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempPath.h"

namespace engine {
namespace {

class SpriteTest : public testing::EngineTest {};

TEST_F(SpriteTest, IconsLoadByPathAsSpritesOfTheWholePicture) {
    auto root = engine::testing::UniqueTempPath("doorkeeper-sprite-assets");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "icons");
    // 4 × 2 pixels: red on the top row, blue on the bottom row.
    const unsigned char pixels[] = {255, 0,   0, 255, 255, 0,   0, 255, 255, 0,  0,
                                    255, 255, 0, 0,   255, 0,   0, 255, 255, 0,  0,
                                    255, 255, 0, 0,   255, 255, 0, 0,   255, 255};
    std::string file = (root / "icons" / "cash.png").string();
    // The stride of 16 bytes is 4 pixels of 4 channels with no padding. stb returns 0 when it
    // cannot write, which ends the test before anything is loaded.
    ASSERT_NE(stbi_write_png(file.c_str(), 4, 2, 4, pixels, 16), 0);
    Resources::SetRoot(root);
    Sprite::RegisterLoader();

    Ref<Sprite> sprite = Resources::Load<Sprite>("icons/cash");
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture);
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->uvRect(), (Rect{0, 0, 1, 1}));
    auto* texture = static_cast<Texture2D*>(sprite->texture.get());
    // The file's second row becomes texture row 0, so blue is read at y = 0 and red at y = 1.
    EXPECT_EQ(texture->GetPixel(0, 0), Color::blue()) << "rows run from the bottom up";
    EXPECT_EQ(texture->GetPixel(0, 1), Color::red());
    Step(2);
    EXPECT_TRUE(sprite->texture) << "the sprite keeps its picture";
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
