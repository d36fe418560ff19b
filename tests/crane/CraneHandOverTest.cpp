// A crane level's cargo hand-over: half a second of game time after the level starts, the
// mission's cargo items go into the control bridge's slots.
#include "tests/crane/CargoFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace jobsite::game::testing {
namespace {

// The slots belong to the bridge and the timing to the level. A test starts the level, steps game
// time past the wait, then reads the slots back as raw pointers it can compare with the fixture's
// crates.
class CraneHandOverTest : public CargoFixture {
protected:
    void startCraneLevel() {
        // Three empty slots are set before the level starts, so a test can start it again without
        // seeing what the previous start handed over.
        bridge->propsScript.assign(3, nullptr);
        level->levelType = LevelManager::LevelType::Crane;
        level->LevelInitialize();
    }
    std::vector<Props*> slots() const {
        std::vector<Props*> out;
        for (const Ref<Props>& p : bridge->propsScript) {
            out.push_back(p.get());
        }
        return out;
    }
};

TEST_F(CraneHandOverTest, HandsOverAfterHalfASecondOfGameTimeAndNotWhilePaused) {
    startCraneLevel();
    // A step is 0.02 s, so 24 steps stop just short of the half second and two more reach 0.52 s.
    step(24); // 0.48 s
    EXPECT_EQ(bridge->propsScript[0].get(), nullptr);
    step(2);
    EXPECT_EQ(bridge->propsScript[0].get(), a);

    startCraneLevel();
    Time::setTimeScale(0);
    // At time scale 0 these steps add no game time. The wait is still whole afterwards, so the 26
    // steps after the scale returns to 1 are what complete it.
    step(100);
    EXPECT_EQ(bridge->propsScript[0].get(), nullptr) << "paused";
    Time::setTimeScale(1);
    step(26);
    EXPECT_EQ(bridge->propsScript[0].get(), a);
}

TEST_F(CraneHandOverTest, MissionsOfTwoOrThreeFillTheirSlotsAndOthersFillNone) {
    Props& c = crate("CrateC", -4, 4, 2);
    Props& d = crate("CrateD", 4, 4, 3);
    struct Case {
        const char* label;
        bool multiple;
        std::vector<Props*> items;
        bool firstInactive;
        std::vector<Props*> expected;
    };
    // Expected slots follow the mission's own order, so {b, a} must not come back sorted. A list
    // of one or four fills nothing at all, not even partly. Without a list the first active cargo
    // goes into slot 0: a, or b when a is switched off.
    const std::vector<Case> cases{
        {"two items", true, {b, a}, false, {b, a, nullptr}},
        {"three items", true, {a, b, &c}, false, {a, b, &c}},
        {"four items", true, {a, b, &c, &d}, false, {nullptr, nullptr, nullptr}},
        {"one item listed", true, {a}, false, {nullptr, nullptr, nullptr}},
        {"single mission", false, {}, false, {a, nullptr, nullptr}},
        {"single mission, first cargo off", false, {}, true, {b, nullptr, nullptr}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        // Set in each case, so a crate switched off by one case cannot change the next.
        a->object().setActive(!k.firstInactive);
        auto& m = level->levelManagement;
        m.isCraneMultipleMission = k.multiple;
        m.craneMultiObjects.assign(k.items.begin(), k.items.end());
        startCraneLevel();
        step(30);
        EXPECT_EQ(slots(), k.expected);
    }
}

TEST_F(CraneHandOverTest, TooFewSlotsAreReportedNotOverrun) {
    auto& m = level->levelManagement;
    m.isCraneMultipleMission = true;
    m.craneMultiObjects = {a, b};
    level->levelType = LevelManager::LevelType::Crane;
    // The slots are sized by hand because startCraneLevel would make three. Two items for one slot
    // must log the shortage and still fill slot 0.
    bridge->propsScript.assign(1, nullptr);
    LogCapture log;
    level->LevelInitialize();
    step(30);
    EXPECT_TRUE(log.contains("/Controls#InputManager.propsScript: 1 slots for 2 cargo items"));
    // A failed size check ends the test here, before slot 0 is read.
    ASSERT_EQ(bridge->propsScript.size(), 1u);
    EXPECT_EQ(bridge->propsScript[0].get(), a);
}

} // namespace
} // namespace jobsite::game::testing
