// The load moment indicator and its chart: the chart read between and at its points, and the
// indicator's read-outs for boom poses and loads worked out by hand, on a small rig of bare
// transforms and bodies (no crane, no physics steps).
#include "game/crane/LoadMomentIndicator.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/GameTypes.h"
#include "game/crane/HookLoad.h"
#include "game/crane/LoadChart.h"
#include "tests/scene/SceneFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

// Two boom lengths by three radii; on wheels a third of the outrigger values.
LoadChart smallChart() {
    LoadChart c;
    c.radii = {4, 8, 12};
    c.boomLengths = {10, 20};
    // Each inner row belongs to one boom length and each column to one radius, so 5000 is the 10 m
    // boom at 8 m.
    c.onOutriggers = {{9000, 5000, 3000}, {6000, 4000, 2000}};
    c.onWheels = {{3000, 1700, 1000}, {2000, 1300, 700}};
    return c;
}

TEST(LoadChartTest, ReadsAtAndBetweenItsPointsAndNothingPastItsReach) {
    const LoadChart chart = smallChart();
    // An empty string from problem() means the chart is well formed; the readings below rest on
    // that.
    ASSERT_EQ(chart.problem(), "");
    struct Case {
        const char* what;
        float radius, boom;
        bool outriggers;
        float kg;
    };
    // Readings are linear between neighbouring points. A quarter of the way from the 10 m to the
    // 20 m boom at 8 m gives 5000 - 0.25 * 1000 = 4750. Short radii and boom lengths outside the
    // list take the nearest listed value, but a radius past the last one rates 0 instead of
    // holding the edge value.
    const Case cases[] = {
        {"a point", 8, 10, true, 5000},
        {"a point on wheels", 12, 20, false, 700},
        {"half way in radius", 6, 10, true, 7000},
        {"a quarter way in boom length", 8, 12.5f, true, 4750},
        {"between both", 10, 15, true, 3500}, // (4000 + 3000) / 2 of the rows' 4000 and 3000
        {"inside the first radius", 1, 10, true, 9000},
        {"a boom shorter than listed", 8, 5, false, 1700},
        {"a boom longer than listed", 8, 30, false, 1300},
        {"the last radius", 12, 10, true, 3000},
        {"past the last radius", 12.01f, 10, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(chart.capacity(c.radius, c.boom, c.outriggers), c.kg, 0.5f) << c.what;
    }
}

TEST(LoadChartTest, SlewSectorsRateByTheWayTheBoomPointsEitherSide) {
    LoadChart chart = smallChart();
    chart.onOutriggers.clear(); // sectors replace the older one-table form
    auto scaled = [&](float k) {
        // Starts from a fresh chart because the table in the captured one has just been cleared.
        ChartTable t = smallChart().onOutriggers;
        for (auto& row : t) {
            for (float& v : row) {
                v *= k;
            }
        }
        return t;
    };
    // Sectors run in rising order of their upper bound, in degrees either side of ahead, and the
    // last must reach 180. The fourth member may stay empty without the chart being reported as
    // misshapen.
    chart.outriggerSectors = {{"front", 50, scaled(0.5f), {}},
                              {"side", 130, scaled(1), {}},
                              {"rear", 180, scaled(2), {}}};
    ASSERT_EQ(chart.problem(), "");
    struct Case {
        float slew;
        const char* sector;
        float kg; // at 8 m, 10 m boom
    };
    // The bound belongs to its own sector, so 50 is still front and 50.5 is side. The sign is
    // dropped and whole turns are taken off: 540 becomes 180, in the rear, and -400 becomes -40,
    // in the front. The loads are 5000 kg times the sector's scale.
    const Case cases[] = {{0, "front", 2500},    {-50, "front", 2500}, {50.5f, "side", 5000},
                          {-90, "side", 5000},   {130, "side", 5000},  {180, "rear", 10000},
                          {-179, "rear", 10000}, {540, "rear", 10000}, {-400, "front", 2500}};
    for (const Case& c : cases) {
        EXPECT_EQ(chart.sectorName(true, c.slew), c.sector) << c.slew;
        EXPECT_NEAR(chart.capacity(8, 10, true, c.slew), c.kg, 0.5f) << c.slew;
        EXPECT_NEAR(chart.capacity(8, 10, false, c.slew), 1700, 0.5f) << "wheels keep one table";
    }
    // With the last bound at 170, slews from there to 180 would have no sector. Comparing
    // rfind(..., 0) with 0 tests that the message starts with the member's name.
    chart.outriggerSectors[2].upTo = 170;
    EXPECT_EQ(chart.problem().rfind("outriggerSectors[2].upTo", 0), 0u) << chart.problem();
    chart.outriggerSectors.clear();
    // The single outrigger table was emptied above, so once the sectors go too, nothing is left to
    // rate outriggers by.
    EXPECT_EQ(chart.problem().rfind("onOutriggers", 0), 0u) << "no sectors, no table";
}

TEST(LoadChartTest, AMisshapenChartIsNamedAndRatesNothing) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*spoil)(LoadChart&);
        const char* member;
    };
    const Case cases[] = {
        {"radii falling",
         [](LoadChart& c) {
             c.radii = {8, 4, 12};
         },
         "radii"},
        {"no boom lengths", [](LoadChart& c) { c.boomLengths.clear(); }, "boomLengths"},
        {"a row short", [](LoadChart& c) { c.onWheels[1].pop_back(); }, "onWheels"},
        {"a row missing", [](LoadChart& c) { c.onOutriggers.pop_back(); }, "onOutriggers"},
    };
    for (const Case& c : cases) {
        LoadChart chart = smallChart();
        c.spoil(chart);
        EXPECT_EQ(chart.problem().rfind(c.member, 0), 0u) << c.what << ": " << chart.problem();
        // The whole chart is refused, not just the bad table: the short row is in the wheel table,
        // yet the outrigger reading is 0 as well.
        EXPECT_EQ(chart.capacity(8, 10, true), 0) << c.what;
    }
}

TEST(LoadMomentIndicatorTest, LevelsTurnAmberAtNinetyAndRedAtAHundredPercent) {
    LoadMomentIndicator lmi;
    // Both thresholds are inclusive: 90 is already amber and 100 already red.
    EXPECT_EQ(lmi.levelOf(0), LoadMomentLevel::Green);
    EXPECT_EQ(lmi.levelOf(89.9f), LoadMomentLevel::Green);
    EXPECT_EQ(lmi.levelOf(90), LoadMomentLevel::Amber);
    EXPECT_EQ(lmi.levelOf(99.9f), LoadMomentLevel::Amber);
    EXPECT_EQ(lmi.levelOf(100), LoadMomentLevel::Red);
    EXPECT_EQ(LoadMomentIndicator::percentOf(0, 0), 0) << "nothing on the hook, nothing rated";
    // Any load where nothing is rated reads as the maximum rather than dividing by zero, and huge
    // shares are capped at the same figure.
    EXPECT_EQ(LoadMomentIndicator::percentOf(1, 0), LoadMomentIndicator::kMaxPercent);
    EXPECT_EQ(LoadMomentIndicator::percentOf(1e9f, 1), LoadMomentIndicator::kMaxPercent);
}

// A slewing axis at (2, 1, 3), the boom's foot 1.5 m behind it and 2 m up, slewed by `slew`
// and luffed by `angle`; the head `length` m along the boom; the hook 4 m under the head.
class LoadMomentRigTest : public jobsite::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        registerEngineTypes();
        registerGameTypes();
        axis = &scene().createObject("Turntable").transform();
        // Off the origin, so a radius measured from the world's origin instead of this axis would
        // give wrong figures.
        axis->setPosition({2, 1, 3});
        // Boom and head hang in a chain under the turntable, so slewing or luffing carries the
        // head along.
        foot = &scene().createObject("Boom", axis).transform();
        foot->setLocalPosition({0, 2, -1.5f});
        head = &scene().createObject("Head", foot).transform();
        // The hook has no parent and does not follow the head by itself; pose() has to place it.
        hook = scene().createObject("Hook").addComponent<RigidBody>();
        hook->setKinematic(false); // released; no physics steps run here
        hook->setMass(250);
        lmi = scene().createObject("Crane").addComponent<LoadMomentIndicator>();
        lmi->slewAxis = *axis;
        lmi->boomFoot = *foot;
        lmi->boomHead = *head;
        lmi->hookBody = hook;
        lmi->setLoadChart(smallChart());
    }
    void pose(float slew, float angle, float length) {
        axis->setRotation(math::fromEuler(0, slew, 0));
        foot->setLocalRotation(math::fromEuler(-angle, 0, 0)); // raising lowers the x angle
        head->setLocalPosition({0, 0, length});
        // Comes last because it reads the head's world position, which depends on the slew, angle
        // and length set above.
        hook->transform().setPosition(head->position() - Vec3(0, 4, 0));
    }
    // Adds a cargo to what already hangs; nothing is taken off. The cargo is left unplaced, since
    // only its mass matters here.
    void hang(const char* name, float kg) {
        SceneObject& cargo = scene().createObject(name);
        cargo.addComponent<RigidBody>()->setMass(kg);
        auto* joint = cargo.addComponent<FixedJoint>();
        joint->setConnectedBody(hook);
        HookLoad::of(*hook).hang(*joint);
    }

    // Plain pointers into the test's scene, filled in by SetUp.
    Transform* axis = nullptr;
    Transform* foot = nullptr;
    Transform* head = nullptr;
    RigidBody* hook = nullptr;
    LoadMomentIndicator* lmi = nullptr;
};

TEST_F(LoadMomentRigTest, CountsTheReleasedHookBlockAndNothingElseLoose) {
    pose(0, 30, 10);
    // Kinematic stands for parked here: the block's 250 kg count only once this is off.
    hook->setKinematic(true);
    frames(1);
    EXPECT_EQ(lmi->load, 0) << "a parked block rests on the deck";
    EXPECT_EQ(lmi->percent, 0);
    EXPECT_EQ(lmi->level, LoadMomentLevel::Green);
    hook->setKinematic(false);
    scene().createObject("Loose").addComponent<RigidBody>()->setMass(900); // not on the hook
    frames(1);
    EXPECT_EQ(lmi->load, 250) << "the hook block hangs from the boom";
    hang("Crate", 400);
    frames(1);
    EXPECT_EQ(lmi->load, 650);
    SceneObject* crate = scene().findByPath("/Crate");
    ASSERT_TRUE(crate);
    destroy(*crate);
    // The second frame lets the read-outs be worked out again without the crate.
    frames(2); // gone at the end of the first

    EXPECT_EQ(lmi->load, 250) << "a cargo that has gone weighs nothing";
}

// Second case by hand: 20 * cos(60) - 1.5 = 8.5 m. The 20 m row falls from 1300 at 8 m to 700 at
// 12 m, so an eighth of the way gives 1225 kg, and 1000 / 1225 is 81.633 %. The foot slews with
// the axis, so slew leaves the radius alone.
TEST_F(LoadMomentRigTest, ReadsRadiusBoomAndShareForHandWorkedPoses) {
    struct Case {
        const char* what;
        float slew, angle, length, kg;
        float radius, capacity, percent;
        LoadMomentLevel level;
    };
    // radius = length * cos(angle) - 1.5; capacity on wheels from the chart by hand.
    const Case cases[] = {
        {"level, ahead", 0, 0, 9.5f, 1000, 8, 1700, 58.824f, LoadMomentLevel::Green},
        {"60 degrees up, to the side", 90, 60, 20, 1000, 8.5f, 1225, 81.633f,
         LoadMomentLevel::Green},
        {"30 degrees up, behind", 180, 30, 15, 1300, 11.490f, 932.81f, 139.363f,
         LoadMomentLevel::Red},
        {"steep and short", 45, 75, 10, 2703, 1.088f, 3000, 90.1f, LoadMomentLevel::Amber},
    };
    // Running total on the hook, because cargo from earlier cases stays hung.
    float kgOnHook = 250; // the hook block
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hangs only the difference: 750 kg, then 0, 300 and 1403. The cases must therefore keep
        // their loads from falling, or a mass would come out negative.
        hang(("Cargo" + std::to_string(n++)).c_str(), c.kg - kgOnHook);
        kgOnHook = c.kg;
        pose(c.slew, c.angle, c.length);
        frames(1);
        EXPECT_NEAR(lmi->load, c.kg, 0.01f);
        EXPECT_NEAR(lmi->radius, c.radius, 0.005f);
        EXPECT_NEAR(lmi->boomLength, c.length, 0.001f);
        EXPECT_NEAR(lmi->boomAngle, c.angle, 0.01f);
        // The rig has no outriggers, so the wheel table applies throughout.
        EXPECT_FALSE(lmi->outriggersSet);
        EXPECT_NEAR(lmi->capacity, c.capacity, 0.5f);
        EXPECT_NEAR(lmi->percent, c.percent, 0.02f);
        EXPECT_EQ(lmi->level, c.level);
    }
}

} // namespace
} // namespace jobsite::game
