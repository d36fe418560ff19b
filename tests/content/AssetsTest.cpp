/*
 * Checks how assets are found, cached and refused below a content root, which the fixture sets
 * before each test. A text asset that cannot be found by name gives null and one log line. Typed
 * loads and path checks throw ContentError instead.
 */
#include "engine/content/Assets.h"

#include "engine/content/TextAsset.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "tests/content/ContentTestTypes.h"

#include <gtest/gtest.h>

namespace jobsite::test {
namespace {

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerContentTestTypes();
        Assets::setContentRoot(JOBSITE_FIXTURES_DIR);
    }
};

TEST_F(AssetsTest, TextAssetsByName) {
    auto config = Assets::loadText("game_configuration");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->text(), "{ \"speed\": 3 }\n");
    EXPECT_EQ(config->path(), "resources/game_configuration.json");
    for (const char* bad : {"missing", "../build", "a/b"}) {
        LogCapture log;
        EXPECT_FALSE(Assets::loadText(bad)) << bad;
        EXPECT_EQ(log.lines().size(), 1u) << bad;
    }
}

TEST_F(AssetsTest, PathsStayInsideTheContentFolder) {
    EXPECT_EQ(Assets::normalise("sounds//./beep.txt"), "sounds/beep.txt");
    // "a/.." and "." are refused because nothing is left once they are resolved, and "a/../../x"
    // because it climbs above the root.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a/..", "."}) {
        EXPECT_THROW(Assets::normalise(bad), ContentError) << bad;
    }
}

TEST_F(AssetsTest, LoadIsCachedAndTyped) {
    auto clip = Assets::load<TestClip>("sounds/beep.txt");
    EXPECT_EQ(clip, Assets::load<TestClip>("sounds/beep.txt"));
    EXPECT_THROW(Assets::load<TestClip>("sounds/none.txt"), ContentError);
    EXPECT_THROW(Assets::load("NoSuchType", "sounds/beep.txt"), ContentError);
    Assets::clearCache();
    // The first clip is still held here, so a new one cannot land at the same address and pass for
    // it.
    EXPECT_NE(clip, Assets::load<TestClip>("sounds/beep.txt"));
}

} // namespace
} // namespace jobsite::test
