// The log file: capped, with the one before kept, and only ever a regular file of the game's.
#include "engine/core/Log.h"
#include "tests/store/ScratchDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace jobsite {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogFileTest, AFullLogBecomesTheOneBeforeAndAFreshOneBegins) {
    ScratchDirectory dir;
    const std::string path = dir.file("jobsite.log");
    std::string error;
    ASSERT_TRUE(Log::openFile(path, error, 100));
    for (int i = 0; i < 25; ++i) {
        logLine("line " + std::to_string(i)); // 7 or 8 bytes each
    }
    Log::closeFile();
    EXPECT_LE(fs::file_size(path), 100u);
    EXPECT_LE(fs::file_size(path + ".1"), 100u);
    EXPECT_NE(readAll(path).find("line 24\n"), std::string::npos);
    EXPECT_NE(readAll(path + ".1").find("line 1"), std::string::npos);
    EXPECT_FALSE(fs::exists(path + ".2")) << "only the last one is kept";

    // A start on a log already past its cap keeps it whole as the one before.
    std::ofstream(path) << std::string(300, 'x') << "\n";
    ASSERT_TRUE(Log::openFile(path, error, 100));
    logLine("fresh");
    Log::closeFile();
    EXPECT_EQ(readAll(path), "fresh\n");
    EXPECT_EQ(fs::file_size(path + ".1"), 301u);
}

TEST(LogFileTest, ALinkOrAFifoAtThePathIsRefusedAndLeftAlone) {
    ScratchDirectory dir;
    const std::string victim = dir.file("victim");
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, dir.file("linked.log"));
    ASSERT_EQ(::mkfifo(dir.file("fifo.log").c_str(), 0600), 0);
    for (const char* name : {"linked.log", "fifo.log"}) {
        std::string error;
        EXPECT_FALSE(Log::openFile(dir.file(name), error)) << name;
        EXPECT_NE(error.find(dir.file(name)), std::string::npos) << error;
        logLine("goes nowhere but stderr");
    }
    EXPECT_EQ(readAll(victim), "keep");
}

} // namespace
} // namespace jobsite
