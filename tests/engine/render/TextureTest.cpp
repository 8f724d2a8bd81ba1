/*
 * Checks how long a texture keeps its pixels in memory: made and readable ones for good, decoded
 * ones until Uploaded is called. The three makers give the tests a texture of each kind, all 2 ×
 * 1. Later tests cover what reads and writes do once the pixels are gone, and how bytes that
 * cannot be decoded are reported through the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PngBytes.h"

namespace engine::testing {
namespace {

class TextureTest : public EngineTest {};

// A 2 × 1 PNG: red, then green.
std::string TwoPixelPng() {
    // Four bytes a pixel, in the order red, green, blue, alpha.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    return PngBytes(2, 1, pixels);
}

std::unique_ptr<Texture2D> Made() {
    return std::make_unique<Texture2D>(2, 1, "Made");
}
std::unique_ptr<Texture2D> Decoded() {
    return Texture2D::Decode(TwoPixelPng(), "Decoded");
}
std::unique_ptr<Texture2D> DecodedReadable() {
    return Texture2D::Decode(TwoPixelPng(), "Readable", true);
}

TEST_F(TextureTest, OnlyUnreadableTexturesLetGoOfTheirPixelsOnceUploaded) {
    struct Case {
        const char* what;
        // A function rather than a texture, so that the table can be const and each round makes
        // its own.
        std::unique_ptr<Texture2D> (*make)();
        bool readable;
    };
    const Case cases[] = {
        {"a made texture is written by the game", Made, true},
        {"a decoded picture is only drawn", Decoded, false},
        {"a picture decoded readable", DecodedReadable, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Texture2D> texture = c.make();
        ASSERT_TRUE(texture) << c.what;
        EXPECT_EQ(texture->isReadable(), c.readable) << c.what;
        // Asking for the pixels before the upload must give all 2 × 1 × 4 = 8 bytes, even for a
        // picture that will let go of them.
        EXPECT_EQ(texture->pixels().size(), 2u * 1u * 4u) << c.what << ": before the upload";
        texture->Uploaded();
        EXPECT_EQ(texture->released(), !c.readable) << c.what;
        EXPECT_EQ(texture->pixels().empty(), !c.readable) << c.what;
    }
}

TEST_F(TextureTest, DecodingKeepsThePicturesPixels) {
    std::unique_ptr<Texture2D> texture = Decoded();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::red());
    EXPECT_EQ(texture->GetPixel(1, 0), Color::green());
}

TEST_F(TextureTest, AReleasedTextureIgnoresReadsAndWritesAndSaysWhyOnce) {
    std::unique_ptr<Texture2D> texture = Decoded();
    ASSERT_TRUE(texture);
    texture->Uploaded();
    // Taken after the upload, so that a difference later can only come from the calls below.
    uint64_t version = texture->version();

    EXPECT_EQ(texture->GetPixel(0, 0), Color::clear());
    texture->SetPixel(0, 0, Color::blue());
    texture->Fill(Color::blue());
    texture->Apply();
    EXPECT_TRUE(texture->pixels().empty());

    EXPECT_EQ(texture->version(), version) << "nothing new for the GPU, which keeps its copy";
    // Four calls are refused but one message is logged, and it names the first of them, GetPixel.
    EXPECT_EQ(log().Count("its pixels are not in memory"), 1);
    EXPECT_TRUE(log().Contains("Texture 'Decoded': GetPixel does nothing"));
}

TEST_F(TextureTest, BytesThatAreNoPictureGiveNoTextureAndAWarning) {
    EXPECT_EQ(Texture2D::Decode("not a picture", "Broken"), nullptr);
    EXPECT_TRUE(log().Contains("Texture 'Broken' cannot be read"));
}

// Only its header is read up front: the file's end is lost after it.
TEST_F(TextureTest, APictureWhoseDataIsBrokenSaysSoWhenFirstNeededAndHasNoPixels) {
    // A PNG starts with 8 signature bytes. Its header chunk takes 25 more: 4 for the length, 4 for
    // the type, 13 of data and 4 for the checksum, so 33 in all.
    std::string cut = TwoPixelPng().substr(0, 33);  // the signature and the header chunk
    EXPECT_EQ(Texture2D::Decode(cut, "Cut", true), nullptr) << "readable: decoded at once";

    std::unique_ptr<Texture2D> texture = Texture2D::Decode(cut, "Cut");
    ASSERT_TRUE(texture) << "the header is whole";
    EXPECT_EQ(texture->width(), 2);
    // This is the first need for the pixels, so the decoding is tried and fails here, not in
    // Decode.
    EXPECT_TRUE(texture->pixels().empty());
    EXPECT_TRUE(texture->released());
    EXPECT_EQ(texture->GetPixel(0, 0), Color::clear());
    // One warning comes from the readable decode and one from the late one. GetPixel after the
    // failure adds none.
    EXPECT_EQ(log().Count("Texture 'Cut' cannot be read"), 2) << "once for each decode";
    EXPECT_EQ(log().Count("not in memory"), 0) << "the first warning said why";
}

}  // namespace
}  // namespace engine::testing
