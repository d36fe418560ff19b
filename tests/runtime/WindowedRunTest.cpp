// The game's own window path, end to end: the binary draws a scene with its UI into an
// offscreen window and writes the frame (CTest sets SDL_VIDEODRIVER=offscreen).
#include "engine/render/ImageFile.h"
#include "tests/support/RunJobsite.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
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

// A player's launches differ: each seeds the generator from the clock, says so in its log and
// writes that seed into its recording, so the run can be replayed; --seed still decides.
TEST(WindowedRun, ANormalStartSeedsFromTheClockAndRecordsTheSeed) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("jobsite-seed-" + std::to_string(getpid()));
    fs::remove_all(dir);
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // The seed after `prefix` in `text`, up to the end of its word; "" when absent.
    auto after = [](const std::string& text, const std::string& prefix) {
        const std::size_t at = text.find(prefix);
        if (at == std::string::npos) {
            return std::string();
        }
        const std::size_t from = at + prefix.size();
        return text.substr(from, text.find_first_of(" \n", from) - from);
    };
    auto launch = [&](int n, const std::vector<std::string>& extra) {
        const fs::path data = dir / std::to_string(n);
        fs::create_directories(data);
        std::vector<std::string> args{
            "--content",   JOBSITE_CONTENT_DIR, "--data-dir",
            data.string(), "--scene",           "Showroom",
            "--size",      "320x180",           "--frames",
            "2",           "--record",          (data / "run.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(runJobsite(args).exitCode, 0);
        const std::string logged = after(read(data / "jobsite.log"), "Random seed ");
        EXPECT_EQ(after(read(data / "run.txt"), "\nseed "), logged) << "launch " << n;
        return logged;
    };
    const std::string first = launch(1, {});
    const std::string second = launch(2, {});
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second) << "two launches, two seeds";
    EXPECT_NE(read(dir / "1" / "jobsite.log").find("Random seed " + first + " (from the clock)"),
              std::string::npos);
    EXPECT_EQ(launch(3, {"--seed", "42"}), "42");
    fs::remove_all(dir);
}

} // namespace
} // namespace jobsite::game::test
