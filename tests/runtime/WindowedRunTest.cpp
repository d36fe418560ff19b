// The game's own window path, end to end: the binary draws a scene with its UI into an
// offscreen window and writes the frame (CTest sets SDL_VIDEODRIVER=offscreen).
#include "engine/render/ImageFile.h"
#include "tests/support/RunJobsite.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace jobsite::game::test {
namespace {

TEST(WindowedRun, ScreenshotShowsTheSceneAndItsUi) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / ("jobsite-window-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string png = (dir / "showroom.png").string();
    RunResult run =
        runJobsite({"--content", JOBSITE_CONTENT_DIR, "--data-dir", dir.string(), "--scene",
                    "Showroom", "--size", "640x360", "--screenshot", png, "--frames", "3"});
    ASSERT_EQ(run.exitCode, 0);
    Image img;
    ASSERT_TRUE(ImageFile::readPng(png, img));
    fs::remove_all(dir);
    EXPECT_EQ(img.width, 640);
    EXPECT_EQ(img.height, 360);
    // Sky above (blue over red), and the UI panel's amber title in its top-left box: the UI's
    // draw list reached the renderer through the game loop.
    EXPECT_GT(img.at(320, 3, 2), img.at(320, 3, 0));
    int amber = 0;
    for (int y = 15; y < 45; ++y) {
        for (int x = 20; x < 200; ++x) {
            amber += img.at(x, y, 0) > 180 && img.at(x, y, 1) > 100 && img.at(x, y, 1) < 200 &&
                     img.at(x, y, 2) < 90;
        }
    }
    EXPECT_GT(amber, 150);
}

} // namespace
} // namespace jobsite::game::test
