// The level grid on the shipped "Level Selects": locks, the skip button, level buttons.
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/shell/LevelKeys.h"
#include "tests/shell/ShellFixture.h"

namespace jobsite::game::test {
namespace {

// Drives the shipped level grid through clicks and direct handler calls, and reads the outcome
// from active objects, the scene name and the Settings store. The flags a test needs are written
// before the scene opens. A locked tile must leave "LevelAc" unset and the scene unchanged; an
// open one stores its number there at once and loads "Levels" about three seconds later, behind
// two messages.
const std::string kGrid = "/Canvas/ScrollArea/Grid/";
// Ends at the dot so that a test appends only the handler's name: object path, '#', component,
// '.', method.
const std::string kSistemi = "/LevelSistemi#LevelSistemi.";

class LevelGridTest : public ShellFixture {};

TEST_F(LevelGridTest, LocksAndSkipFollowTheFlags) {
    struct Case {
        const char* label;
        std::vector<int> unlocked;
        bool skipShown;
    };
    // One unlocked level does not bring up the skip button, whether it is 2 or 60; levels 2 and 3
    // together do.
    const Case cases[] = {
        {"fresh", {}, false},
        {"level 2 only", {2}, false},
        {"levels 2 and 3", {2, 3}, true},
        {"level 60 alone", {60}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without a new store per case, the flags for 2 and 3 would carry over into "level 60
        // alone" and open tiles expected to be locked.
        Settings::useInMemory();
        for (int n : c.unlocked) {
            Settings::setInt(levelDurumuKey(n), 1);
        }
        open("Level Selects");
        EXPECT_EQ(active("/Canvas/SkipButton"), c.skipShown);
        for (int n = 2; n <= kLevelCount; ++n) {
            // Hides the fixture's open() inside this loop only.
            bool open = std::find(c.unlocked.begin(), c.unlocked.end(), n) != c.unlocked.end();
            EXPECT_EQ(active(kGrid + "Level" + std::to_string(n) + "/Lock"), !open) << n;
        }
    }
}

TEST_F(LevelGridTest, LockedButtonsDoNothing) {
    open("Level Selects");
    LogCapture log;
    EXPECT_TRUE(UiSystem::clickAt(kGrid + "Level5"));  // Level5Button
    EXPECT_TRUE(UiSystem::clickAt(kGrid + "Level45")); // LevelSelectBtn(45)
    call(kSistemi + "LevelSelectBtn", 1);              // level 1 has no flag of its own
    seconds(0.5); // a play sequence would still run; the locked tiles' shakes are over
    EXPECT_EQ(sequences().runningCount(), 0u);
    // With the half second above this makes 4.5 s, longer than the roughly 3 s a started level
    // needs to load, so a late scene change would show.
    seconds(4);
    EXPECT_EQ(sceneName(), "Level Selects");
    EXPECT_FALSE(Settings::hasKey("LevelAc"));
    EXPECT_TRUE(active("/Canvas/ScrollArea"));
    EXPECT_FALSE(active("/Canvas/LoadingText"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LevelGridTest, EveryButtonStartsItsOwnLevelWhenUnlocked) {
    // Buttons 1 ... 40 are bound to their numbered handlers, 41 ... 60 to LevelSelectBtn(N).
    for (int n = 2; n <= kLevelCount; ++n) {
        Settings::setInt(levelDurumuKey(n), 1);
    }
    // Covers both sides of the change of handler at 40 and 41, the last level, and level 1, which
    // must start although the loop above gives it no flag.
    for (int n : {1, 2, 35, 40, 41, 45, 60}) {
        SCOPED_TRACE(n);
        open("Level Selects");
        ASSERT_TRUE(UiSystem::clickAt(kGrid + "Level" + std::to_string(n)));
        // No frame has run since the click, so the handler itself has to store the number.
        EXPECT_EQ(Settings::getInt("LevelAc"), n);
        SceneManager::reset(); // leave before the load
    }
}

TEST_F(LevelGridTest, UnlockedLevelLoadsThePlaySceneAfterTheMessages) {
    // At scale 0 scaled time stands still, so the second pass succeeds only if the messages are
    // timed on unscaled time.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Settings::setInt("Level35durumu", 1);
        open("Level Selects");
        Time::setTimeScale(timeScale);
        call(kSistemi + "Level35Button");
        EXPECT_EQ(Settings::getInt("LevelAc"), 35);
        EXPECT_FALSE(active("/Canvas/ScrollArea"));
        EXPECT_FALSE(active("/Canvas/BackButton"));
        EXPECT_FALSE(active("/Canvas/SkipButton"));
        EXPECT_TRUE(active("/Canvas/LoadingText"));
        // The loading text ends at 2.64 s and the wait text starts 0.25 s later, at 2.89 s; 2.7 s
        // falls in the gap where neither shows.
        seconds(2.7);
        EXPECT_FALSE(active("/Canvas/LoadingText"));
        EXPECT_FALSE(active("/Canvas/WaitText"));
        // Now at 2.92 s, past 2.89 s but still short of the load at 2.99 s.
        seconds(0.22);
        EXPECT_TRUE(active("/Canvas/WaitText"));
        double t = 2.7 + 0.22 + secondsUntilScene("Levels");
        // 2.64 + 0.25 + 0.1 s, each wait ending on a frame; the load at the next boundary.
        EXPECT_GE(t, 2.99);
        // Up to one frame late for each of the three waits, plus one for the load itself.
        EXPECT_LE(t, 2.99 + 4 * kFrameSeconds);
        Time::setTimeScale(1);
    }
}

TEST_F(LevelGridTest, BackGoesHomeAtOnce) {
    open("Level Selects");
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/BackButton"));
    frames(1);
    EXPECT_EQ(sceneName(), "Giris");
}

TEST_F(LevelGridTest, CompletedLevelsCarryATickUnlockedOnesDoNot) {
    Settings::setInt(levelDurumuKey(2), 1);
    Settings::setInt(levelDurumuKey(3), 1);
    Settings::setInt(levelCompletedKey(1), 1);
    Settings::setInt(levelCompletedKey(2), 1);
    open("Level Selects");
    // Level 1 is completed without an unlock flag, 2 has both, 3 is only unlocked and 4 has
    // neither, so the tick must follow completion alone.
    for (int n : {1, 2, 3, 4}) {
        EXPECT_EQ(active(kGrid + "Level" + std::to_string(n) + "/Done"), n <= 2) << n;
    }
}

TEST_F(LevelGridTest, ALockedTileShakesAndSaysWhatOpensIt) {
    open("Level Selects");
    auto* tile = component<UIRect>(kGrid + "Level7");
    // Read before any shake. If the second click took the displaced x as its resting place, the
    // tile would not come back to this value.
    const float home = tile->anchoredPosition.x;
    EXPECT_FALSE(active("/Canvas/LockedNotice"));
    ASSERT_TRUE(UiSystem::clickAt(kGrid + "Level7"));
    frames(3);
    EXPECT_TRUE(active("/Canvas/LockedNotice"));
    EXPECT_EQ(component<UIText>("/Canvas/LockedNotice/Text")->text, "Locked: finish level 6 first");
    EXPECT_NE(tile->anchoredPosition.x, home);
    ASSERT_TRUE(UiSystem::clickAt(kGrid + "Level7")); // again, mid-shake
    seconds(2.5);
    EXPECT_EQ(tile->anchoredPosition.x, home);
    EXPECT_FALSE(active("/Canvas/LockedNotice"));

    ASSERT_TRUE(UiSystem::clickAt(kGrid + "Level1")); // an open tile just starts
    // The same three frames were enough for the locked tile's notice to appear.
    frames(3);
    EXPECT_FALSE(active("/Canvas/LockedNotice"));
}

} // namespace
} // namespace jobsite::game::test
