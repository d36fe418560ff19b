// Stars and best times: how a run is rated, what a completion stores (only ever better), what
// the finish panel says, and the grid's stars.
#include "game/shell/LevelRating.h"

#include "engine/runtime/ScriptRunner.h"
#include "engine/ui/UIText.h"
#include "game/shell/LevelKeys.h"
#include "tests/shell/ShellFixture.h"

#include <cstdio>

namespace jobsite::game::test {
namespace {

// Checks the star and time rules first as plain functions fed from tables, then through whole
// levels won by script. winAfter opens a level, lets time pass, moves the loads into their zones
// and reports whether the finish panel came up; the tests then read back what the completion left
// in Settings and on the panel. In the best-time test the stored values carry over from one win to
// the next, so the order of its three runs matters.
TEST(LevelRatingRules, StarsComeFromTimeAgainstParAndFromCare) {
    const std::vector<CareFault> none;
    const std::vector<CareFault> dropped{CareFault::CargoDropped};
    const std::vector<CareFault> several{CareFault::LiftInRed, CareFault::MachineRecovered};
    const struct {
        const char* label;
        double seconds;
        float par;
        const std::vector<CareFault>& faults;
        int stars;
    } cases[] = {
        {"inside par, careful", 40, 60, none, 3},
        {"exactly par", 60, 60, none, 3},
        {"just over par", 60.1, 60, none, 2},
        {"twice par", 120, 60, none, 2},
        {"over twice par", 121, 60, none, 1},
        {"inside par, a drop", 40, 60, dropped, 2},
        {"several faults cost one star", 40, 60, several, 2},
        {"over par and a drop", 90, 60, dropped, 1},
        {"never below one", 1000, 60, several, 1},
        {"no par: care alone", 1000, 0, none, 3},
    };
    // Time and care are charged separately: 90 s against a par of 60 loses one star for time and
    // the drop loses another, leaving one. Two faults still cost a single star, so 40 s with both
    // leaves two.
    for (const auto& c : cases) {
        EXPECT_EQ(starsFor(c.seconds, c.par, c.faults), c.stars) << c.label;
    }
}

// Rounding goes to the nearest tenth, so 83.44 s gives 834 and 83.46 s gives 835, while 9.96 s
// carries over to 0:10.0. Zero and negative times come out as one tenth.
TEST(LevelRatingRules, TimesAreTenthsShownAsMinutes) {
    const struct {
        double seconds;
        int tenths;
        const char* shown;
    } cases[] = {{83.44, 834, "1:23.4"}, {83.46, 835, "1:23.5"}, {0, 1, "0:00.1"},
                 {9.96, 100, "0:10.0"},  {600, 6000, "10:00.0"}, {-3, 1, "0:00.1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(tenthsOf(c.seconds), c.tenths) << c.seconds;
        EXPECT_EQ(formatTenths(tenthsOf(c.seconds)), c.shown) << c.seconds;
    }
}

class LevelRatingTest : public ShellFixture {
protected:
    // Opens level `n`, lets `wait` seconds of play go by, then carries each load into its zone
    // by the automation's move; returns whether the finish panel came up.
    bool winAfter(int n, double wait, const std::string& before = "") {
        Settings::setInt("LevelAc", n);
        open("Levels");
        const std::string group = "/Level" + std::to_string(n);
        std::string moves = before;
        // Zones are numbered from 1 and the first missing number ends the loop. Each load is let
        // go 1.2 above the zone of its own number.
        for (int i = 1; findByPath(group + "/Zone" + std::to_string(i)); ++i) {
            const Vec3 p =
                at(group + "/Zone" + std::to_string(i))->transform().position() + Vec3(0, 1.2f, 0);
            char line[160];
            std::snprintf(line, sizeof line, "move %s/Cargo%d %.3f %.3f %.3f\nframes 5\n",
                          group.c_str(), i, double(p.x), double(p.y), double(p.z));
            moves += line;
        }
        // The wait counts towards the rated time; the steps in `before` run after it, ahead of the
        // deliveries.
        seconds(wait);
        EXPECT_EQ(script(moves), 0);
        frames(5);
        return active(group + "/UI/FinishPanel");
    }
    // Script frames are run by the fixture, so the script advances the same scene the test looks
    // at. Printed text is dropped, and callers take 0 as success.
    int script(const std::string& text) {
        ScriptHost host;
        host.runFrames = [this](int k) { frames(k); };
        host.print = [](const std::string&) {};
        return ScriptRunner(std::move(host)).run(text, "rating.script");
    }
    std::string panelText(int n, const std::string& name) {
        return component<UIText>("/Level" + std::to_string(n) + "/UI/FinishPanel/Box/" + name)
            ->text;
    }
};

TEST_F(LevelRatingTest, TheStoredBestOnlyEverImproves) {
    // A quick careful run: three stars and its time.
    ASSERT_TRUE(winAfter(1, 5));
    const int first = Settings::getInt(levelBestKey(1));
    EXPECT_EQ(Settings::getInt(levelStarsKey(1)), 3);
    // Five seconds of waiting make at least 50 tenths; the scripted move must add less than one
    // second.
    EXPECT_GE(first, 50);
    EXPECT_LT(first, 60);
    EXPECT_EQ(panelText(1, "Stars"), "\u2605\u2605\u2605");
    EXPECT_EQ(panelText(1, "Time"),
              "Time " + formatTenths(first) + "   Best " + formatTenths(first));
    EXPECT_EQ(panelText(1, "Note"), "Inside par, and with care.");

    // A slow one, far over par: one star shown, nothing stored gets worse.
    const float parSeconds = component<LevelRating>("/Level1/UI")->parSeconds;
    // Beyond twice par is the one-star band, with no fault needed.
    ASSERT_TRUE(winAfter(1, 2 * parSeconds + 5));
    EXPECT_EQ(panelText(1, "Stars"), "\u2605\u2606\u2606");
    EXPECT_EQ(Settings::getInt(levelStarsKey(1)), 3);
    EXPECT_EQ(Settings::getInt(levelBestKey(1)), first);
    EXPECT_NE(panelText(1, "Time").find("Best " + formatTenths(first)), std::string::npos);
    EXPECT_EQ(panelText(1, "Note").rfind("Stars lost: over par ", 0), 0u) << panelText(1, "Note");

    // A quicker one than the first: the best comes down, and the panel says so.
    ASSERT_TRUE(winAfter(1, 2));
    const int quicker = Settings::getInt(levelBestKey(1));
    EXPECT_LT(quicker, first);
    EXPECT_NE(panelText(1, "Note").find("New best time!"), std::string::npos);
}

TEST_F(LevelRatingTest, CareFaultsCostAStar) {
    // A crate lifted off the flatbed's deck and let fall; then the truck recovered.
    Settings::setInt("LevelAc", 3);
    const struct {
        const char* label;
        std::string before;
        const char* note;
    } cases[] = {
        {"a fall", "move /Level3/Cargo1 0 6 -30\nseconds 1.5\n", "Stars lost: a load fell."},
        {"a recovery", "call /MachineRecovery#MachineRecovery.Recover\nframes 2\n",
         "Stars lost: a machine was recovered."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Both cases win the same level and expect the same stars, so the store is set up again
        // before each one.
        Settings::useInMemory();
        ASSERT_TRUE(winAfter(3, 2, c.before));
        EXPECT_EQ(Settings::getInt(levelStarsKey(3)), 2);
        EXPECT_EQ(panelText(3, "Note"), c.note);
    }
}

TEST_F(LevelRatingTest, TheGridShowsEachLevelsStarsAndTheTotal) {
    Settings::setInt(levelDurumuKey(2), 1);
    Settings::setInt(levelDurumuKey(3), 1);
    Settings::setInt(levelCompletedKey(1), 1);
    Settings::setInt(levelStarsKey(1), 3);
    Settings::setInt(levelCompletedKey(2), 1);
    Settings::setInt(levelStarsKey(2), 1);
    Settings::setInt(levelCompletedKey(3), 1); // completed before stars were kept
    open("Level Selects");
    const std::string grid = "/Canvas/ScrollArea/Grid/Level";
    EXPECT_TRUE(active(grid + "1/Stars"));
    EXPECT_EQ(component<UIText>(grid + "1/Stars")->text, "\u2605\u2605\u2605");
    EXPECT_EQ(component<UIText>(grid + "2/Stars")->text, "\u2605\u2606\u2606");
    // Stars take the place of the Done mark. Level 3 is completed with no stars stored, so it
    // shows the mark instead.
    EXPECT_FALSE(active(grid + "1/Done"));
    EXPECT_FALSE(active(grid + "3/Stars"));
    EXPECT_TRUE(active(grid + "3/Done"));
    EXPECT_FALSE(active(grid + "4/Stars"));
    // Levels 1 and 2 give 3 + 1 = 4; 180 is three stars for each of 60 levels.
    EXPECT_EQ(component<UIText>("/Canvas/StarTotal")->text, "\u2605 4 of 180");
}

} // namespace
} // namespace jobsite::game::test
