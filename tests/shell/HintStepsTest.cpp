// The teaching levels' hints played with real keys and buttons: each hint stays up until the
// player has done what it asks, and steps on once they have.
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiSystem.h"
#include "game/shell/LevelHint.h"
#include "tests/shell/ShellFixture.h"

#include <functional>
#include <gmock/gmock.h>
#include <vector>

namespace jobsite::game::test {
namespace {

using ::testing::EndsWith;

// Plays teaching levels in the running scene and checks which hint is up after each thing the
// player does. In the first test a table row opens a level, and its moves run in order on that one
// session, so a move starts from whatever the previous one left: position, engine, keys held.
// After a move the index from `LevelHint` is compared with the table, then the text on the panel.
// The second test works the OK button and the stored flag that keeps read hints away. `play` has
// to come first, since it sets `root`, from which the helpers build their object paths.
class HintStepsTest : public ShellFixture {
public:
    // The table's moves play through these.
    using ShellFixture::frames;
    using ShellFixture::seconds;
    using ShellFixture::tap;

    // The settings are written before the scene opens, so that it starts on the wanted level:
    // `play(9)` stores 9 in `LevelAc` and makes `root` "/Level9".
    void play(int level) {
        Settings::setInt("Level" + std::to_string(level) + "durumu", 1);
        Settings::setInt("LevelAc", level);
        open("Levels");
        root = "/Level" + std::to_string(level);
    }
    // Looked up again at every call, because `play` reopens the scene and a reference kept from
    // before would belong to the old one.
    LevelHint& hint() { return *component<LevelHint>(root + "/UI"); }
    std::string shownText() { return component<UIText>(root + "/UI/Hint/Text")->text; }
    // A failed assert here leaves only this helper; the calling move carries on with its next
    // step.
    void press(const std::string& control) {
        ASSERT_TRUE(UiSystem::clickAt(root + "/Controls/" + control)) << control;
    }
    // Keeps the button down while time runs, for controls such as the legs and beams that need
    // holding; `press` gives a single click instead.
    void holdButton(const std::string& control, double s) {
        auto* button = component<UIButton>(root + "/Controls/" + control);
        ASSERT_NE(button, nullptr) << control;
        button->press();
        seconds(s);
        button->release();
    }
    // All keys go down before time advances and come up after it, so a pair such as Z and Minus
    // acts together for the whole `s` seconds.
    void holdKeys(std::initializer_list<KeyCode> keys, double s) {
        for (KeyCode k : keys) {
            InputControl::keyEvent(k, true);
        }
        seconds(s);
        for (KeyCode k : keys) {
            InputControl::keyEvent(k, false);
        }
    }
    // Gives a part throttle, negative for reverse. The override is cleared at the end so that it
    // does not carry on into the next move.
    void drive(float throttle, double s) {
        InputControl::setAxisOverride("Vertical", throttle);
        seconds(s);
        InputControl::clearAxisOverride("Vertical");
    }
    void brake(double s) { holdKeys({KeyCode::Space}, s); }
    // The load moment panel's rated line.
    std::string rated() { return component<UIText>(root + "/CranePanel/LoadMoment/Rated")->text; }

    std::string root;
};

// One thing the player does, and the hint shown after it (past the last: all done).
struct Move {
    const char* what;
    std::function<void(HintStepsTest&)> act;
    // Zero-based index into the level's hints. A value equal to the previous move's checks that
    // the hint has not stepped on too early.
    int hint;
};

struct Row {
    int level;
    std::vector<Move> moves;
};

TEST_F(HintStepsTest, EachHintWaitsForWhatItAsksAndStepsOnOnceDone) {
    const std::vector<Row> rows = {
        {2,
         {{"the engine on and the truck rolling, nothing delivered",
           [](HintStepsTest& t) {
               t.press("Engine");
               t.seconds(1);
               t.holdKeys({KeyCode::W}, 1.5);
           },
           0},
          {"the first crate through the near zone",
           [](HintStepsTest& t) { t.holdKeys({KeyCode::W}, 3.5); }, 1},
          {"the second into the far zone",
           [](HintStepsTest& t) {
               // W has now been held for 1.5 + 3.5 + 2.5 = 7.5 seconds in all; the first crate was
               // home after 5.
               t.holdKeys({KeyCode::W}, 2.5);
               t.brake(2);
           },
           2}}},
        {3,
         {{"the engine on, the truck short of the flatbed",
           [](HintStepsTest& t) {
               t.press("Engine");
               t.seconds(1);
               t.drive(-0.2f, 2);
           },
           0},
          {"backed under until the sign lights",
           [](HintStepsTest& t) {
               // With the 2 seconds before, 6.5 seconds of slow reverse bring the truck under the
               // flatbed.
               t.drive(-0.2f, 4.5);
               t.seconds(1);
           },
           1},
          {"J couples",
           [](HintStepsTest& t) {
               t.tap(KeyCode::J);
               t.frames(2);
           },
           2}}},
        {4,
         {{"the engine on",
           [](HintStepsTest& t) {
               t.press("Engine");
               t.seconds(1);
           },
           1},
          {"the arm lowered, the box not yet reached",
           [](HintStepsTest& t) {
               t.holdKeys({KeyCode::Z, KeyCode::Minus}, 1.5);
               t.drive(0.4f, 1);
           },
           1},
          {"crept into the box",
           [](HintStepsTest& t) {
               t.drive(0.4f, 4);
               t.seconds(0.5);
           },
           2},
          {"the bucket curled, the box not yet lifted",
           [](HintStepsTest& t) {
               // Pressed directly rather than through `holdKeys`, because the brake must stay on
               // past the end of this move and through the next, while bucket and arm work.
               InputControl::keyEvent(KeyCode::Space, true);
               t.holdKeys({KeyCode::X, KeyCode::Equals}, 1);
           },
           2},
          {"the arm lifts the box",
           [](HintStepsTest& t) {
               t.holdKeys({KeyCode::Z, KeyCode::Equals}, 2);
               // Lets go of the brake pressed in the previous move.
               InputControl::keyEvent(KeyCode::Space, false);
           },
           3}}},
        {5,
         {{"the crane engine and the crane on, on wheels",
           [](HintStepsTest& t) {
               t.press("CraneEngine");
               t.press("CraneOn");
               t.frames(3);
               // The hint stays at 0 through two stages of setting up, so the rated line is what
               // shows that each stage took effect.
               EXPECT_THAT(t.rated(), EndsWith("ON WHEELS"));
           },
           0},
          {"the legs down, the beams in",
           [](HintStepsTest& t) {
               t.holdButton("LegsDown", 6);
               t.frames(2);
               EXPECT_THAT(t.rated(), EndsWith("BEAMS IN")) << "it stands on its legs";
           },
           0},
          {"the beams out",
           [](HintStepsTest& t) {
               t.holdButton("BeamsOut", 6);
               t.frames(2);
               EXPECT_THAT(t.rated(), EndsWith(" t")) << "rated on its outriggers";
           },
           1},
          {"the hook released",
           [](HintStepsTest& t) {
               t.press("HookRelease");
               t.frames(3);
           },
           2}}},
        {9,
         {{"the crane truck on its way to the pad",
           [](HintStepsTest& t) {
               t.press("CraneEngine");
               t.seconds(1);
               t.drive(0.4f, 5);
           },
           0},
          {"stopped on the pad",
           [](HintStepsTest& t) {
               // 5 + 5.35 seconds at the same throttle put the crane truck on the pad. These times
               // depend on how the truck drives, so a change to its handling means retuning them.
               t.drive(0.4f, 5.35);
               t.brake(2);
           },
           1}}},
        {14,
         {{"the truck pushing the crate toward the lift, not on it yet",
           [](HintStepsTest& t) {
               t.press("Engine");
               t.seconds(1);
               t.holdKeys({KeyCode::W}, 2.5);
           },
           0},
          {"on the platform behind the crate",
           [](HintStepsTest& t) {
               t.holdKeys({KeyCode::W}, 1);
               t.seconds(3);
               t.drive(0.2f, 4);
               t.brake(2);
           },
           1},
          {"called, on the way up",
           [](HintStepsTest& t) {
               // The full path is spelled out because this panel lies outside the level's `root`,
               // where `press` looks.
               ASSERT_TRUE(UiSystem::clickAt("/ElevatorControls/Panel/Call"));
               // Three seconds after the call the lift is still rising; the next move's four bring
               // it to the top.
               t.seconds(3);
           },
           1},
          {"arrived at the top", [](HintStepsTest& t) { t.seconds(4); }, 2}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        play(row.level);
        ASSERT_EQ(hint().shown(), 0);
        for (const Move& move : row.moves) {
            SCOPED_TRACE(move.what);
            move.act(*this);
            // Fatal, since later moves build on this state.
            ASSERT_EQ(hint().shown(), move.hint);
            // Past the last hint the index equals the list's size, so there is no text to compare
            // and indexing would run off the end.
            if (move.hint < static_cast<int>(hint().hints.size())) {
                EXPECT_EQ(shownText(), hint().hints[std::size_t(move.hint)]);
            }
        }
    }
}

// OK on a hint that asks for something puts it away; the next one comes up only once that is
// done, and the level remembers its hints once the last is read.
TEST_F(HintStepsTest, OkPutsAHintAwayUntilItIsDone) {
    play(1);
    ASSERT_TRUE(active(root + "/UI/Hint"));
    component<UIButton>(root + "/UI/Hint/Next")->click();
    frames(2);
    EXPECT_FALSE(active(root + "/UI/Hint"));
    // Hiding the panel and stepping on are separate: the index moves only when the task is done.
    EXPECT_EQ(hint().shown(), 0) << "the engine is not running yet";
    press("Engine");
    seconds(1);
    EXPECT_TRUE(active(root + "/UI/Hint"));
    EXPECT_EQ(shownText(), hint().hints[1]);

    play(1); // left half-way: shown again from the start
    EXPECT_EQ(shownText(), hint().hints[0]);
    // Leaving at the second hint must store nothing, or the replay would not start over.
    EXPECT_FALSE(Settings::hasKey("Level1Hints"));
    press("Engine");
    seconds(1);
    holdKeys({KeyCode::W}, 2);
    ASSERT_EQ(hint().shown(), 2);
    component<UIButton>(root + "/UI/Hint/Next")->click(); // the last: read
    EXPECT_FALSE(active(root + "/UI/Hint"));
    EXPECT_EQ(Settings::getInt("Level1Hints"), 1);
    play(1);
    EXPECT_FALSE(active(root + "/UI/Hint"));
}

} // namespace
} // namespace jobsite::game::test
