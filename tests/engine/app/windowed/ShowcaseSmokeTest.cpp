/*
 * Runs the built program as a separate process under a virtual X server and judges it by its exit
 * code and the screenshot it leaves. The picture is first checked for size and variety of colours,
 * then sampled at fixed pixels. Without the program or xvfb-run the test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/engine/app/windowed/PngImage.h"
#include "tests/support/TempPath.h"

namespace engine {
namespace {

bool Have(const char* program) {
    return std::system(("command -v " + std::string(program) + " > /dev/null 2>&1").c_str()) == 0;
}

// The real program in a real X server: the showcase for three seconds, then its screenshot.
TEST(ShowcaseSmokeTest, TheShowcaseRendersUnderXvfb) {
#ifndef DOORKEEPER_PROGRAM
    GTEST_SKIP() << "built without the program";
#else
    if (!Have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    auto folder = engine::testing::UniqueTempPath("doorkeeper-smoke");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string shot = (folder / "showcase.png").string();
    // Leaks inside the system's GL and D-Bus libraries are not ours to report.
    std::string command =
        "env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "
        "'-screen 0 1280x720x24' " DOORKEEPER_PROGRAM " --showcase --seconds 3 --data-dir " +
        (folder / "data").string() + " --screenshot " + shot + " > " +
        (folder / "out.txt").string() + " 2>&1";
    // A failure returns from the test here, before the folder is removed, so out.txt stays behind
    // to be read.
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (folder / "out.txt");

    testing::PngImage image = testing::PngImage::Load(shot);
    ASSERT_FALSE(image.empty());
    // The samples below are absolute pixel positions, which mean something at exactly this size.
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    EXPECT_GT(image.DistinctColors(), 2000u) << "a blank or flat frame";

    // The limit is on the sum of three channels: 200 of a possible 765 is dark whatever the hue.
    auto [skyR, skyG, skyB] = image.At(640, 4);
    EXPECT_LT(skyR + skyG + skyB, 200) << "the evening sky at the top";
    auto [useR, useG, useB] = image.At(1105, 500);
    EXPECT_GT(useR, 150) << "the crimson USE button";
    EXPECT_LT(useG, 90);
    auto [cardR, cardG, cardB] = image.At(40, 62);
    EXPECT_GT(cardB, cardR) << "the navy level card";
    auto [feltR, feltG, feltB] = image.At(200, 640);
    EXPECT_GT(feltG, feltR + 20) << "the green felt on the counter";
    EXPECT_GT(feltG, feltB);
    std::filesystem::remove_all(folder);
#endif
}

}  // namespace
}  // namespace engine
