// A level's shut-down with the renderer on while every frame waits for the rasteriser, as under
// a GPU profiler that puts each frame in an occlusion query: the scene goes after the window
// and its GL context, and must touch nothing they owned, whatever the frames' timing was.
#include "tests/support/RunJobsite.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace jobsite::game::test {
namespace {

TEST(SlowGlExit, TheBusiestLevelQuitsCleanlyWhileEveryFrameWaitsOnAQuery) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("jobsite-slow-gl-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "open-level.txt";
    std::ofstream(script) << "store set LevelAc 55\nstore set Level55durumu 1\n";
    const std::string data = (dir / "data").string();
    ASSERT_EQ(runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir", data,
                          "--script", script.string()})
                  .exitCode,
              0);

    // Sanitizer builds load their runtime from the binary, after the preloaded shim.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::vector<std::string> env{std::string("LD_PRELOAD=") + JOBSITE_OCCLUSION_SHIM,
                                       std::string("ASAN_OPTIONS=verify_asan_link_order=0") +
                                           (asan ? std::string(":") + asan : "")};
    for (const char* frames : {"5", "40", "120"}) {
        SCOPED_TRACE(std::string("quit after ") + frames + " frames");
        RunResult run = runJobsite({"--content", JOBSITE_CONTENT_DIR, "--data-dir", data, "--scene",
                                    "Levels", "--size", "640x360", "--frames", frames},
                                   true, env);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.signal, 0);
        for (const std::string& line : run.lines) {
            EXPECT_EQ(line.find("Sanitizer"), std::string::npos) << line;
            EXPECT_EQ(line.find("runtime error"), std::string::npos) << line;
            EXPECT_EQ(line.find("corrupt"), std::string::npos) << line;
        }
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace jobsite::game::test
