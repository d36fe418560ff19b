// The shipped game run as a player's recorded session: the jobsite binary, headless, on the
// automation script of one level's road, with a fresh data directory.
#include "game/shell/LevelKeys.h"
#include "tests/support/RunJobsite.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace jobsite::game::test {
namespace {

// The lines that start with one of the prefixes, in order.
std::vector<std::string> keep(const std::vector<std::string>& lines,
                              const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        for (const std::string& p : prefixes) {
            if (l.rfind(p, 0) == 0) {
                out.push_back(l);
                break;
            }
        }
    }
    return out;
}

std::string activeOf(const std::string& dumpLine) {
    return dumpLine.find("\"active\":true") != std::string::npos ? "active" : "inactive";
}

RunResult runShellScript(const std::string& name, int seed = 0) {
    return runScript("shell/scripts/" + name, seed);
}

// A script's file name as a test case's name: "level_one_road.txt" is "LevelOneRoad".
std::string caseNameOf(const std::string& script) {
    std::string name;
    bool startsWord = true;
    for (char ch : script.substr(0, script.find('.'))) {
        if (ch == '_') {
            startsWord = true;
        } else {
            name += startsWord ? char(std::toupper(static_cast<unsigned char>(ch))) : ch;
            startsWord = false;
        }
    }
    return name;
}

// What a road shows: scenes, store reads, the game's delivery lines, and each dump as whether
// its object is active.
std::vector<std::string> roadOf(const RunResult& run) {
    std::vector<std::string> seen;
    for (const std::string& l :
         keep(run.lines, {"scene:", "store:", "dump:", "log: Kargo", "log: Level", "script"})) {
        seen.push_back(l.rfind("dump:", 0) == 0 ? "dump: " + activeOf(l) : l);
    }
    return seen;
}

// The road of a level won by delivering `loads` into its zones: each delivery line, the
// level's completion, its finish panel, and the next level open.
std::vector<std::string> deliveredRoad(int level, int loads) {
    std::vector<std::string> road{"scene: Levels"};
    for (int i = 1; i <= loads; ++i) {
        road.push_back("log: Kargo Bırakıldı" + std::to_string(i));
    }
    road.insert(road.end(), {"log: Level Tamamlandı", "dump: active",
                             "store: Level" + std::to_string(level + 1) + "durumu=1"});
    return road;
}

// One row of a table of level scripts; a case is listed by its script.
struct LevelScript {
    const char* script;
    int level;
    int loads;
};

void PrintTo(const LevelScript& row, std::ostream* out) {
    *out << row.script;
}

TEST(EndToEndScriptTest, LevelOneRoadUnlocksLevelTwo) {
    RunResult run = runShellScript("level_one_road.txt");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> expected{
        "scene: Giris",          "store: Coins=100",     "scene: Level Selects",
        "dump: active", // level 2 locked
        "scene: Levels",         "store: LevelAc=1",     "log: Kargo Bırakıldı1",
        "log: Level Tamamlandı",
        "dump: active", // the finish panel
        "store: Level2durumu=1", "scene: Level Selects",
        "dump: inactive", // level 2 unlocked
    };
    EXPECT_EQ(roadOf(run), expected);
}

TEST(EndToEndScriptTest, DrivingTheTruckPushesLevelOnesCargoHome) {
    RunResult run = runShellScript("level_one_by_truck.txt");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> expected{"scene: Levels",         "log: Kargo Bırakıldı1",
                                            "log: Level Tamamlandı", "dump: active",
                                            "store: Level2durumu=1", "dump: active"};
    EXPECT_EQ(roadOf(run), expected);
}

// The first crane level, worked the way a player works it: buttons and crane keys, a real lift.
TEST(EndToEndScriptTest, LevelFiveIsWonByLiftingTheCrateWithTheCrane) {
    RunResult run = runShellScript("level_five_by_crane.txt");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> expected{
        "scene: Levels",
        "dump: active", // the connect button, shown by the crate under the hook
        "log: Level Tamamlandı",
        "dump: active", // the finish panel
        "store: Level6durumu=1",
    };
    EXPECT_EQ(roadOf(run), expected);
}

// A crane that starts away from its work place: driven onto the set-up pad by the north gate,
// braked, set up and the pipes lifted across, all by keys and on-screen buttons.
TEST(EndToEndScriptTest, LevelNineIsWonByDrivingTheCraneToItsWorkPlace) {
    RunResult run = runShellScript("level_nine_crane_drives_there.txt");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> expected{
        "scene: Levels",
        "dump: active", // the connect button, shown by the pipes under the hook
        "log: Level Tamamlandı",
        "dump: active", // the finish panel
        "store: Level10durumu=1",
    };
    EXPECT_EQ(roadOf(run), expected);
}

// The first three-item crane level, worked through all three lifts the same way: each item
// reached, hooked by its connect button and lowered into its own zone.
TEST(EndToEndScriptTest, LevelFifteenIsWonByThreeLifts) {
    RunResult run = runShellScript("level_fifteen_by_crane.txt");
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> expected{
        "scene: Levels",
        "dump: active", // the crate under the hook
        "dump: active", // the pipe pallet
        "dump: active", // the beams
        "log: Level Tamamlandı",
        "dump: active", // the finish panel
        "store: Level16durumu=1",
    };
    EXPECT_EQ(roadOf(run), expected);
}

// The teaching levels after the first, each worked with its own machine by keys and on-screen
// buttons only: two crates pushed in a row, a flatbed coupled and towed, a box scooped into a
// skip, and again with its front arm worked from its panel.
TEST(EndToEndScriptTest, TeachingLevelsAreWonWithTheirMachines) {
    const LevelScript cases[] = {{"level_two_by_truck.txt", 2, 2},
                                 {"level_three_by_trailer.txt", 3, 1},
                                 {"level_four_by_loader.txt", 4, 1},
                                 {"level_four_by_loader_panel.txt", 4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult run = runShellScript(c.script);
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(roadOf(run), deliveredRoad(c.level, c.loads));
    }
}

// The two-machine levels the way a player wins them, switching machines with the crane's
// engine buttons: the truck tows the flatbed to the crane, which lifts its loads off into the
// zones round it; or the crane loads the flatbed, which the truck tows out to the zones in the
// town. Each script's head says the way it takes. Level 39's block is lifted on fully set
// outriggers, which keeps it out of the chart's red: that run must lose no star.
struct TwoMachineScript {
    const char* script;
    int level;
    int stars; // the stars the run must earn, or 0 where they are not the point
};

void PrintTo(const TwoMachineScript& c, std::ostream* os) {
    *os << c.script;
}

const TwoMachineScript kTwoMachineScripts[] = {
    {"level_sixteen_two_machines.txt", 16, 0},     // unloaded on the site
    {"level_twentyone_two_machines.txt", 21, 0},   // loaded, towed to the north street
    {"level_twentyseven_two_machines.txt", 27, 0}, // towed to the depot, unloaded there
    {"level_thirtytwo_two_machines.txt", 32, 0},   // loaded, towed past the east crossing
    {"level_thirtynine_two_machines.txt", 39, 3},  // towed to the hall, lifted on outriggers
    {"level_fortyone_two_machines.txt", 41, 0},    // loaded at the depot, towed south
    {"level_fortynine_two_machines.txt", 49, 0},   // towed into the depot, unloaded at the quay
    {"level_fiftyfour_two_machines.txt", 54, 0},   // loaded at the lift, towed east
    {"level_fiftyseven_two_machines.txt", 57, 0},  // towed across town, unloaded in the car park
};

class TwoMachineLevelTest : public ::testing::TestWithParam<TwoMachineScript> {};

TEST_P(TwoMachineLevelTest, IsWonByHandingTheLoadOver) {
    const TwoMachineScript& c = GetParam();
    RunResult run = runShellScript(c.script);
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> expected{
        "scene: Levels",
        "dump: active", // the connect button, shown by the first load under the hook
        "log: Level Tamamlandı",
        "dump: active", // the finish panel
        "store: Level" + std::to_string(c.level + 1) + "durumu=1",
    };
    if (c.stars > 0) {
        expected.push_back("store: Level" + std::to_string(c.level) +
                           "stars=" + std::to_string(c.stars));
    }
    EXPECT_EQ(roadOf(run), expected);
}

INSTANTIATE_TEST_SUITE_P(EndToEndScriptTest, TwoMachineLevelTest,
                         ::testing::ValuesIn(kTwoMachineScripts),
                         [](const ::testing::TestParamInfo<TwoMachineScript>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// Levels out in the town, each won by keys alone with its machine: a crate towed out of the
// north gate and along the street to the east crossing; two crates towed along the north
// street through both crossings, one dropped at the east crossing, one down the east street;
// from the north street through the whole site to the lift yard; and again along the north
// street, down the east street and into the depot; and the south street's whole length round
// into the west street.
TEST(EndToEndScriptTest, TownLevelsAreWonThroughTheStreets) {
    const LevelScript cases[] = {{"level_thirteen_to_the_crossing.txt", 13, 1},
                                 {"level_twentynine_both_crossings.txt", 29, 2},
                                 {"level_thirtyfour_through_the_site.txt", 34, 2},
                                 {"level_fortyfour_to_the_depot.txt", 44, 2},
                                 {"level_fiftyone_the_long_haul.txt", 51, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        RunResult run = runShellScript(c.script);
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(roadOf(run), deliveredRoad(c.level, c.loads));
    }
}

// A loader's job worked by keys and on-screen buttons as a player works it: each box counted as
// it lands, the finish panel, the next level open. The skip job hands over to the crane,
// which lifts the filled skip into its zone.
class LoaderLevelScriptTest : public testing::TestWithParam<LevelScript> {};

TEST_P(LoaderLevelScriptTest, WinsTheLevel) {
    const LevelScript& c = GetParam();
    RunResult run = runShellScript(c.script);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(roadOf(run), deliveredRoad(c.level, c.loads));
}

INSTANTIATE_TEST_SUITE_P(
    LaterBlocks, LoaderLevelScriptTest,
    testing::Values(LevelScript{"level_eighteen_at_the_depot.txt", 18, 2},
                    LevelScript{"level_twentyeight_two_skips.txt", 28, 2},
                    LevelScript{"level_thirtythree_three_skips.txt", 33, 3},
                    LevelScript{"level_fortytwo_car_park_skips.txt", 42, 3},
                    LevelScript{"level_fortyseven_skip_two_machines.txt", 47, 2},
                    LevelScript{"level_fiftyeight_no_room_to_spare.txt", 58, 3}),
    [](const testing::TestParamInfo<LevelScript>& info) {
        return "Level" + std::to_string(info.param.level);
    });

// A lift level the way a player wins it: the crate pushed onto the lift, ridden up on the lift
// called from the screen and pushed on into the upper yard's zone. Level 14 straight from the
// site's gate into the lift, or weaving on the way; the later ones turned in off the south
// street and steered across the upper yard.
class LiftLevelTest : public testing::TestWithParam<LevelScript> {};

TEST_P(LiftLevelTest, IsWonByRidingTheCrateUp) {
    const LevelScript& c = GetParam();
    RunResult run = runShellScript(c.script);
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> expected{
        "scene: Levels",
        "store: asansorcikiyor=0",
        "dump: inactive", // the upper door, open at the top
        "log: Kargo Bırakıldı1",
        "log: Level Tamamlandı",
        "dump: active", // the finish panel
        "store: Level" + std::to_string(c.level + 1) + "durumu=1",
    };
    EXPECT_EQ(roadOf(run), expected);
}

const LevelScript kLiftScripts[] = {
    {"level_fourteen_straight_up.txt", 14, 1},
    {"level_fourteen_by_elevator.txt", 14, 1},
    {"level_twentyfour_lift_from_the_street.txt", 24, 1},
    {"level_thirtysix_far_across_the_upper_yard.txt", 36, 1},
    {"level_fortyeight_to_the_far_end.txt", 48, 1},
    {"level_fiftysix_to_the_east_side.txt", 56, 1},
};

INSTANTIATE_TEST_SUITE_P(EndToEndScriptTest, LiftLevelTest, testing::ValuesIn(kLiftScripts),
                         [](const testing::TestParamInfo<LevelScript>& info) {
                             return caseNameOf(info.param.script);
                         });

// A crane job that starts away from its work place, the way a player wins it: the crane truck
// driven onto its set-up pad, the beams out and the legs down, and each load reached, hooked by
// its connect button, lifted into its zone and let go.
class CraneDriveInTest : public testing::TestWithParam<LevelScript> {};

TEST_P(CraneDriveInTest, IsWonByDrivingTheCraneThereAndLifting) {
    const LevelScript& c = GetParam();
    RunResult run = runShellScript(c.script);
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> expected{"scene: Levels"};
    // The connect button, shown by each load under the hook.
    expected.insert(expected.end(), c.loads, "dump: active");
    expected.insert(expected.end(), {"log: Level Tamamlandı", "dump: active"});
    // The last level has no next one to unlock.
    if (c.level < kLevelCount) {
        expected.push_back("store: Level" + std::to_string(c.level + 1) + "durumu=1");
    }
    EXPECT_EQ(roadOf(run), expected);
}

const LevelScript kCraneDriveInScripts[] = {
    {"level_thirty_crane_into_the_depot.txt", 30, 3},
    {"level_thirtyfive_crane_in_the_car_park.txt", 35, 2},
    {"level_fortyfive_crane_at_the_quay.txt", 45, 3},
    {"level_sixty_crane_by_the_south_gate.txt", 60, 3},
};

INSTANTIATE_TEST_SUITE_P(EndToEndScriptTest, CraneDriveInTest,
                         testing::ValuesIn(kCraneDriveInScripts),
                         [](const testing::TestParamInfo<LevelScript>& info) {
                             return caseNameOf(info.param.script);
                         });

// The same recorded session twice gives the same game, bit for bit: every printed line (the
// truck's final pose included), but for the data directory in the start-up line.
TEST(EndToEndScriptTest, ARecordedSessionRepeatsExactly) {
    std::vector<std::vector<std::string>> outputs;
    for (int run = 0; run < 2; ++run) {
        RunResult result = runShellScript("level_one_by_truck.txt", 7);
        ASSERT_EQ(result.exitCode, 0);
        std::vector<std::string> lines;
        for (const std::string& l : result.lines) {
            if (l.rfind("log: Jobsite starting", 0) != 0) {
                lines.push_back(l);
            }
        }
        outputs.push_back(lines);
    }
    ASSERT_FALSE(outputs[0].empty());
    EXPECT_NE(outputs[0].back().find("\"path\":\"/Level1/Truck\""), std::string::npos);
    EXPECT_EQ(outputs[0], outputs[1]);
}

} // namespace
} // namespace jobsite::game::test
