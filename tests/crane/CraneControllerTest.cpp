// The crane's dispatcher: hold flags, keys and their gates, the order's consequences, and each
// mechanism's edge cases (outrigger coupling, direction lags, luff clamp, slew counter).
#include "tests/crane/CraneFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace jobsite::game::testing {
namespace {

using CraneControllerTest = CraneFixture;

// One row per on-screen button: the handler that sets its hold flag, and a reading that must
// change while the flag is set. The handler is a member pointer, so the table needs no crane until
// the test runs it.
struct Motion {
    const char* label;
    void (CraneController::*pressHandler)();
    std::function<float(CraneFixture&)> measure;
};

float rackY(CraneFixture& f) {
    return f.crane->rackFL->localPosition().y;
}
float beamX(CraneFixture& f) {
    return f.crane->supportFL->localPosition().x;
}
// Reads the outermost of the four sections in its parent's space, so the motion of the inner
// sections does not show in it.
float sectionZ(CraneFixture& f) {
    return f.crane->arrowFor[3]->localPosition().z;
}
// Signed yaw measured from 0, so a turn of 30 degrees to the left reads -30 and not 330.
float upperYaw(CraneFixture& f) {
    return math::deltaAngle(0, f.crane->rotationCrane->eulerAngles().y);
}

// Presses one button at a time with power off and the hook parked, to show that the hold flags do
// not pass through the gates that the crane's keys do. Release is checked too: one more frame must
// leave the reading exactly as it was.
TEST_F(CraneControllerTest, EveryHoldFlagRunsItsMechanismUnpoweredAndWithTheHookParked) {
    // Start each mechanism somewhere it can move both ways.
    crane->rackFL->setLocalPosition({0, -0.5f, 0});
    // Halfway between narrow at -1 and wide at -3. The rack at -0.5 and the last section at 4
    // likewise have room on both sides.
    crane->supportFL->setLocalPosition({-2, 0.5f, 0});
    crane->arrowFor[3]->setLocalPosition({0, 0, 4});
    crane->arrow0->setLocalEulerAngles({0, 0, 0});
    const Motion rows[] = {
        {"widen", &CraneController::ayakgenisac, beamX},
        {"narrow", &CraneController::ayakdaraltkapat, beamX},
        {"open legs", &CraneController::ayaklariactir, rackY},
        {"close legs", &CraneController::ayaklarikapattir, rackY},
        {"extend", &CraneController::koluzatac, sectionZ},
        {"shorten", &CraneController::kolkisaltac, sectionZ},
        {"lower boom", &CraneController::koluindir, [](CraneFixture& f) { return f.boomX(); }},
        {"raise boom", &CraneController::kolukaldir, [](CraneFixture& f) { return f.boomX(); }},
        {"slew right", &CraneController::kabinsagac, upperYaw},
        {"slew left", &CraneController::kabinsolac, upperYaw},
        {"pay out", &CraneController::halatindirac,
         [](CraneFixture& f) { return f.crane->limitHook; }},
        {"haul in", &CraneController::halatkaldirac,
         [](CraneFixture& f) { return f.crane->limitHook; }},
    };
    frames(1);
    ASSERT_FALSE(crane->onOffCrane_Bool);
    ASSERT_TRUE(crane->onHook_Bool);
    // The boom starts on its lowering limit at 0, where lowering would change nothing. Ten frames
    // of 0.1 degrees bring it to about -1.
    crane->kolukaldir(); // leave the boom between its limits
    frames(10);
    crane->kolkaldirdur();
    for (const Motion& m : rows) {
        SCOPED_TRACE(m.label);
        const float before = m.measure(*this);
        std::invoke(m.pressHandler, *crane);
        frames(3); // the telescope's first frame may still go the old way
        EXPECT_NE(m.measure(*this), before);
        // Every release handler clears only its own flag: release all of them.
        crane->ayakgenisacdur();
        crane->ayakdaraltkapatdur();
        crane->ayaklaractirdur();
        crane->ayaklarkapattirdur();
        crane->koluzaltdur();
        crane->kolkisaltdur();
        crane->kolindirdur();
        crane->kolkaldirdur();
        crane->kabinsagacdur();
        crane->kabinsolacdur();
        crane->halatindiracdur();
        crane->halatkaldiracdur();
        // Taken after the release but before another frame, so any flag that was not cleared shows
        // up as movement in the next frame.
        const float after = m.measure(*this);
        frames(1);
        EXPECT_EQ(m.measure(*this), after) << "still moving after release";
    }
}

// Holds both buttons of a pair and checks the net movement. The mechanisms run in a fixed order
// within a frame, so between limits the two steps cancel. At a limit the earlier one may be
// blocked while the later one still moves, and the result then depends on that order.
TEST_F(CraneControllerTest, OppositeButtonsInOneFrameCancelBetweenLimitsAndTheLaterWinsAtOne) {
    frames(1);
    // 6 degrees a second at 60 frames a second makes 0.1 degrees a frame.
    const float step = crane->speedArrow0 * kDt;

    // Boom: lower runs before raise. It starts on the lowering limit.
    crane->kolukaldir();
    // Raises the boom to about -3, clear of both limits.
    frames(30);
    crane->koluindir();
    const float mid = boomX();
    frames(5);
    EXPECT_NEAR(boomX(), mid, 1e-4f) << "between the limits";
    crane->kolindirdur();
    crane->kolkaldirdur();

    crane->koluindir();
    frames(400); // on the lowering limit
    EXPECT_FLOAT_EQ(boomX(), crane->maxValueArrow0);
    crane->kolukaldir();
    // Lowering is clamped at 0 and raising then goes to -0.1. In the next frame lowering returns
    // to 0 and raising goes to -0.1 again, so the end of a frame never shows the limit itself.
    frames(3);
    EXPECT_NEAR(boomX(), crane->maxValueArrow0 - step, 1e-4f) << "one step inside";
    crane->koluindir();
    // After these calls raising alone is held. About 600 frames cover the 60 degrees to the other
    // limit, so 800 leave a margin.
    crane->kolindirdur();
    crane->kolukaldir();
    frames(800); // on the raising limit
    crane->koluindir();
    // Here the order helps the limit: lowering goes to -59.9, then raising brings it back to -60
    // within the same frame.
    frames(3);
    EXPECT_FLOAT_EQ(boomX(), crane->minValueArrow0) << "the raise step lands back on it";
    crane->kolindirdur();
    crane->kolkaldirdur();

    // Beams: widen runs before narrow; on the widen target each frame ends one step in.
    crane->ayakgenisac();
    // The beam travels 2 units at 1/60 a frame, so it arrives after about 120 frames and rests
    // exactly on the target.
    frames(200);
    EXPECT_EQ(crane->supportFL->localPosition(), crane->forSupportFL);
    crane->ayakdaraltkapat();
    frames(3);
    EXPECT_NEAR(crane->supportFL->localPosition().x,
                crane->forSupportFL.x + crane->speedSupport * kDt, 1e-4f);
    crane->ayakgenisacdur();
    crane->ayakdaraltkapatdur();

    // Slewing both ways: superstructure and counter stay.
    const float yaw = upperYaw(*this);
    const float rotZ = panel->rotZ;
    crane->kabinsagac();
    crane->kabinsolac();
    frames(10);
    EXPECT_NEAR(upperYaw(*this), yaw, 1e-3f);
    EXPECT_NEAR(panel->rotZ, rotZ, 1e-4f);
    crane->kabinsagacdur();
    crane->kabinsolacdur();

    // Rope both ways: the limit stays, but each frame makes two work-sound steps.
    const float limit = crane->limitHook;
    crane->halatindirac();
    crane->halatkaldirac();
    const float p0 = pitch();
    frames(1);
    // A work-sound step closes this share of the gap to 1.89, about 1.33 percent. Opposite rope
    // moves cancel in the limit but not in the sound, since both steps push the pitch the same
    // way.
    const float t = kDt * 0.8f;
    const float once = p0 + (1.89f - p0) * t;
    EXPECT_NEAR(pitch(), once + (1.89f - once) * t, 1e-5f);
    EXPECT_NEAR(crane->limitHook, limit, 1e-5f);
}

// Extend and shorten share one direction flag, and each steps by the flag as it finds it before
// setting it for its own direction. Held together, they step the same way in the first frame and
// opposite ways from the second frame on.
TEST_F(CraneControllerTest, ExtendAndShortenTogetherHoldTheSectionsAndTheCounter) {
    crane->koluzatac();
    frames(60);
    crane->koluzaltdur();
    const Vec3 before = crane->arrowFor[0]->localPosition();
    crane->koluzatac();
    crane->kolkisaltac();
    frames(1);
    // The first frame: extend clears the flag, so shorten's step also goes outward.
    EXPECT_NEAR(crane->arrowFor[0]->localPosition().z - before.z, 2 * crane->speedArrowFor * kDt,
                1e-5f);
    // The reference is taken after the double step, because from here the position and the counter
    // must both hold still.
    const Vec3 at = crane->arrowFor[0]->localPosition();
    const int counter = panel->meterArrowPos1;
    frames(10);
    EXPECT_NEAR(glm::length(crane->arrowFor[0]->localPosition() - at), 0, 1e-4f);
    EXPECT_EQ(panel->meterArrowPos1, counter);
}

TEST_F(CraneControllerTest, ButtonAndMatchingKeyInOneFrameStepTwice) {
    powerAndReleaseByKey();
    const float yaw = upperYaw(*this);
    const float p0 = pitch();
    crane->kabinsagac();
    press(keys->rotationCraneLeft); // the "left" key turns the slew-right way
    frames(1);
    EXPECT_NEAR(upperYaw(*this) - yaw, 2 * crane->speedRotationCrane * kDt, 1e-3f);
    const float t = kDt * 0.8f;
    const float once = p0 + (1.89f - p0) * t;
    EXPECT_NEAR(pitch(), once + (1.89f - once) * t, 1e-5f) << "two work-sound steps";
}

// A key combination and the reading it should change. The callbacks take the fixture as an
// argument, so the rows can be built before any particular crane is known.
struct KeyRow {
    const char* label;
    std::function<void(CraneFixture&, bool)> keys; // press (true) or lift (false)
    std::function<float(CraneFixture&)> measure;
};

// The rows hold motions that are possible from the starting pose. The boom rests on its lowering
// limit and the telescope is shortened, so the opposite keys would show no movement even with the
// gates open.
std::vector<KeyRow> craneKeyRows() {
    auto hold = [](std::vector<KeyCode KeyController::*> ks) {
        // The key list is captured by value because the returned function outlives hold's
        // parameter. The actual key is looked up through the fixture's table at the moment of the
        // press.
        return [ks](CraneFixture& f, bool down) {
            for (auto k : ks) {
                InputControl::keyEvent(f.keys->*k, down);
            }
        };
    };
    return {
        {"slew", hold({&KeyController::rotationCraneLeft}), upperYaw},
        {"slew other way", hold({&KeyController::rotationCraneRight}), upperYaw},
        {"raise", hold({&KeyController::arrowDown}), [](CraneFixture& f) { return f.boomX(); }},
        {"extend", hold({&KeyController::arrowBack_B, &KeyController::arrow_AB}), sectionZ},
        {"pay out", hold({&KeyController::hookUp_A, &KeyController::hook_AB}),
         [](CraneFixture& f) { return f.crane->limitHook; }},
    };
}

// Separates power from the two ways of freeing the hook. The on-screen release and the key release
// both free the physical hook, but only the second opens the gate for the crane keys.
enum class HookState { Unpowered, PoweredParked, PoweredOnScreenRelease, PoweredKeyRelease };

class CraneKeyGateTest : public CraneFixture, public ::testing::WithParamInterface<HookState> {};

// Runs the same key rows in each hook state and expects movement in one state alone. The outrigger
// keys are then tried in the same state, since their gate asks for power and ignores the hook.
TEST_P(CraneKeyGateTest, CraneKeysNeedPowerAndTheHookReleasedByTheHookKey) {
    const HookState state = GetParam();
    frames(1);
    if (state == HookState::PoweredKeyRelease) {
        powerAndReleaseByKey();
    } else if (state != HookState::Unpowered) {
        crane->onOffCrane_Bool = true;
        if (state == HookState::PoweredOnScreenRelease) {
            crane->hokac(); // the physical hook is free, the hook key still thinks it parked
        }
    }
    const bool live = state == HookState::PoweredKeyRelease;
    for (const KeyRow& row : craneKeyRows()) {
        SCOPED_TRACE(row.label);
        const float before = row.measure(*this);
        row.keys(*this, true);
        // Three frames are needed for the extend row, whose first frame from the shortened pose
        // moves nothing.
        frames(3);
        row.keys(*this, false);
        frames(1);
        EXPECT_EQ(row.measure(*this) != before, live);
    }
    // Outrigger keys need only power.
    const float rack = rackY(*this);
    press(keys->supportsFL_AB);
    press(keys->supportsFL_A);
    frames(3);
    lift(keys->supportsFL_AB);
    lift(keys->supportsFL_A);
    frames(1);
    EXPECT_EQ(rackY(*this) != rack, state != HookState::Unpowered);
}

// The test framework wants a unique name of plain letters and digits for each parameter value. The
// default branch covers PoweredKeyRelease and gives the function a return on every path.
std::string hookStateName(const ::testing::TestParamInfo<HookState>& info) {
    switch (info.param) {
    case HookState::Unpowered:
        return "Unpowered";
    case HookState::PoweredParked:
        return "PoweredParked";
    case HookState::PoweredOnScreenRelease:
        return "PoweredOnScreenRelease";
    default:
        return "PoweredKeyRelease";
    }
}

INSTANTIATE_TEST_SUITE_P(HookStates, CraneKeyGateTest,
                         ::testing::Values(HookState::Unpowered, HookState::PoweredParked,
                                           HookState::PoweredOnScreenRelease,
                                           HookState::PoweredKeyRelease),
                         hookStateName);

// Presses the four keys of two combinations singly. The crane is powered and released by key
// first, so a lack of movement comes from the missing partner and not from a closed gate.
TEST_F(CraneControllerTest, ModifierKeysActOnlyTogether) {
    powerAndReleaseByKey();
    const float z = sectionZ(*this);
    const float limit = crane->limitHook;
    for (KeyCode k : {keys->arrowBack_B, keys->arrow_AB, keys->hookUp_A, keys->hook_AB}) {
        press(k);
        frames(2);
        lift(k);
        frames(1);
    }
    EXPECT_EQ(sectionZ(*this), z);
    EXPECT_EQ(crane->limitHook, limit);
}

// The keyboard haul-in tests the limit against 0 before it steps, so it can overshoot by less than
// one step: 0.05, 0.03, 0.01, -0.01, then it halts. The button has no such stop.
TEST_F(CraneControllerTest, StopHookHaltsOnlyTheKeyboardHaulIn) {
    powerAndReleaseByKey();
    crane->limitHook = 0.05f;
    press(keys->hookDown_B);
    press(keys->hook_AB);
    frames(30);
    const float step = crane->speedHoock * kDt;
    EXPECT_LT(crane->limitHook, 0);
    EXPECT_GT(crane->limitHook, -step - 1e-5f) << "stops in the first frame below 0";
    EXPECT_FALSE(crane->stopHookBool());
    lift(keys->hookDown_B);
    lift(keys->hook_AB);

    crane->halatkaldirac();
    frames(30);
    // Thirty button frames of 0.02 bring the limit to about -0.61, well below the -0.4 tested
    // here.
    EXPECT_LT(crane->limitHook, -20 * step) << "the button goes on below 0";
}

// The back-right rack's close key depends on the back-left rack's open flag, rackBool(2). What
// counts is the last order given to the back-left rack, not its position, so a single frame of its
// close key is enough to lift the block.
TEST_F(CraneControllerTest, BackRightRackClosesOnlyOnceBackLeftWasToldToClose) {
    crane->onOffCrane_Bool = true;
    crane->ayaklariactir();
    // Opening takes about 60 frames for 1 unit of travel, so all racks rest exactly on their open
    // positions when the key checks begin.
    frames(90);
    crane->ayaklaractirdur();
    ASSERT_EQ(crane->rackBR->localPosition(), crane->uPRackBR);
    ASSERT_TRUE(crane->rackBool(2));

    const float p0 = pitch();
    holdFor({keys->supportsBR_AB, keys->supportsBR_B}, 5);
    EXPECT_EQ(crane->rackBR->localPosition(), crane->uPRackBR) << "held by the back-left flag";
    EXPECT_FALSE(crane->rackBool(3));
    EXPECT_GT(pitch(), p0) << "still a work-sound step";

    holdFor({keys->supportsBL_AB, keys->supportsBL_B}, 1);
    // Three frames raise the rack from -1 to about -0.95.
    holdFor({keys->supportsBR_AB, keys->supportsBR_B}, 3);
    EXPECT_GT(crane->rackBR->localPosition().y, crane->uPRackBR.y) << "now it closes";

    // Reopening the back-left rack blocks it again; the group close never blocks.
    holdFor({keys->supportsBL_AB, keys->supportsBL_A}, 1);
    const Vec3 br = crane->rackBR->localPosition();
    holdFor({keys->supportsBR_AB, keys->supportsBR_B}, 3);
    EXPECT_EQ(crane->rackBR->localPosition(), br);
    crane->ayaklarikapattir();
    frames(90);
    for (const Ref<Transform>* rack :
         {&crane->rackFL, &crane->rackFR, &crane->rackBL, &crane->rackBR}) {
        EXPECT_EQ((*rack)->localPosition(), Vec3(0, 0, 0)) << (*rack)->object().name();
    }
}

// Each of the four racks makes its own work-sound step, so one group frame applies the formula
// four times. From a pitch of 1.0 that gives about 1.047, where a single step would give about
// 1.012.
TEST_F(CraneControllerTest, GroupRackFrameMakesFourWorkSoundStepsAndGroupBeamsNone) {
    frames(1);
    float p = pitch();
    crane->ayakgenisac();
    frames(3);
    EXPECT_EQ(pitch(), p) << "group beams make no work sound";
    crane->ayakgenisacdur();
    crane->ayaklariactir();
    frames(1);
    const float t = kDt * 0.8f;
    for (int i = 0; i < 4; ++i) {
        p += (1.89f - p) * t;
    }
    EXPECT_NEAR(pitch(), p, 1e-5f);
    frames(2000);
    EXPECT_LE(pitch(), 1.89f);
    EXPECT_GT(pitch(), 1.88f) << "climbs toward 1.89, also with the racks on target";
}

// A reversal takes effect one frame late, because the step is made with the old direction flag and
// the flag changes afterwards. The beam starts midway, so this first step has room to go the wrong
// way.
TEST_F(CraneControllerTest, ReversalsByKeyStepOnceTheOldWay) {
    crane->onOffCrane_Bool = true;
    // Beam: widen a little, then narrow.
    crane->supportFL->setLocalPosition({-2, 0.5f, 0});
    press(keys->supportsLiftFL_AB);
    press(keys->supportsLiftFL_B); // narrow; the flag is still "widen" on the first frame
    frames(1);
    const float step = crane->speedSupport * kDt;
    EXPECT_NEAR(beamX(*this), -2 - step, 1e-5f) << "one step toward the widen target";
    frames(1);
    EXPECT_NEAR(beamX(*this), -2, 1e-5f);
    lift(keys->supportsLiftFL_B);
    lift(keys->supportsLiftFL_AB);

    // Telescope from rest on the shortened positions: the first extend frame moves nothing.
    crane->koluzatac();
    frames(1);
    // The flag still says shorten in this frame and the section already rests on that target, so
    // the old-way step has nowhere to go.
    EXPECT_EQ(crane->arrowFor[0]->localPosition(), crane->forArrow_0);
    frames(30);
    crane->koluzaltdur();
    const float z = crane->arrowFor[0]->localPosition().z;
    crane->kolkisaltac();
    frames(1);
    EXPECT_NEAR(crane->arrowFor[0]->localPosition().z, z + crane->speedArrowFor * kDt, 1e-5f)
        << "the first shorten frame still extends";
    frames(1);
    EXPECT_NEAR(crane->arrowFor[0]->localPosition().z, z, 1e-5f);
}

// The boom covers its 60 degrees in about 600 frames, and the button stays held for 1400 more.
// This shows that the counter ends on its own limits and that running on does not spoil the way
// back to 0.
TEST_F(CraneControllerTest, LuffCounterRunsOnPastTheBoomLimitAndComesBackToZero) {
    frames(1);
    crane->kolukaldir();
    frames(2000);
    EXPECT_FLOAT_EQ(boomX(), crane->minValueArrow0);
    // The counter is clamped only at the next InMeter: it may read one past.
    EXPECT_GE(panel->meterArrowPos2, InfoPanelCrane::kMeterArrowPos2Max);
    EXPECT_EQ(panel->textPosition2->text, "1720");
    EXPECT_EQ(panel->panelArrowPos2->color, InfoPanelCrane::kWhite);
    crane->kolkaldirdur();
    crane->koluindir();
    frames(2000);
    EXPECT_FLOAT_EQ(boomX(), crane->maxValueArrow0);
    EXPECT_EQ(panel->textPosition2->text, "0");
    EXPECT_EQ(panel->panelArrowPos2->color, InfoPanelCrane::kZeroColor);
    EXPECT_FLOAT_EQ(panel->arrowPos2, InfoPanelCrane::kArrowPos2Min);
}

// The counter falls while the yaw grows and keeps counting through a full turn. After 720 frames
// of 0.5 degrees the yaw reads 0 again but the counter reads -360.
TEST_F(CraneControllerTest, SlewCounterRunsAgainstTheTurnAndIsNotWrapped) {
    frames(1);
    crane->kabinsagac();
    frames(60); // one second right
    EXPECT_NEAR(upperYaw(*this), 30, 1e-2f);
    EXPECT_NEAR(panel->rotZ, -30, 1e-3f);
    EXPECT_EQ(panel->textRotation->text, std::to_string(static_cast<int>(panel->rotZ)));
    EXPECT_EQ(panel->panelCraneRot->color, InfoPanelCrane::kWhite);
    frames(660); // a full turn in all
    EXPECT_NEAR(upperYaw(*this), 0, 0.05f) << "back where it started";
    EXPECT_NEAR(panel->rotZ, -360, 0.05f);
    EXPECT_EQ(panel->panelCraneRot->color, InfoPanelCrane::kZeroColor);
    frames(1);
    // The dial has its zero colour again, yet the hook indicator stays off, so a full turn does
    // not count as the zero position for parking.
    EXPECT_FALSE(panel->OnOffHoohIndicator_Bool) << "the readout shows the whole turn";
}

// Walks through the hook key's conditions: ignored without power, releasing when powered, ignored
// while the luff readout is not 0, and parking once it is. The cable object and the hook body's
// kinematic state must follow each change.
TEST_F(CraneControllerTest, HookKeyParksOnlyWhenAllReadoutsShowZero) {
    frames(1);
    press(keys->onOffHook);
    frames(1);
    lift(keys->onOffHook);
    frames(1);
    EXPECT_TRUE(crane->onHook_Bool) << "ignored without power";
    powerAndReleaseByKey();
    EXPECT_FALSE(crane->onHook_Bool);
    EXPECT_TRUE(crane->startArrowBool());
    EXPECT_FALSE(crane->dopCable->activeSelf());
    EXPECT_FALSE(hookBody().isKinematic());

    crane->kolukaldir();
    frames(5);
    crane->kolkaldirdur();
    press(keys->onOffHook);
    frames(1);
    lift(keys->onOffHook);
    frames(1);
    EXPECT_FALSE(crane->onHook_Bool) << "the luff readout is not 0";

    crane->koluindir();
    // Five frames went up, so the sixth makes sure that the boom and its counter are back on their
    // zero ends.
    frames(6);
    crane->kolindirdur();
    frames(1);
    ASSERT_TRUE(panel->OnOffHoohIndicator_Bool);
    press(keys->onOffHook);
    frames(1);
    lift(keys->onOffHook);
    EXPECT_TRUE(crane->onHook_Bool);
    EXPECT_FALSE(crane->startArrowBool());
    EXPECT_TRUE(crane->dopCable->activeSelf());
    EXPECT_TRUE(hookBody().isKinematic());
}

// Fixes the order inside a frame: button motion, then cable drawing, then key motion. Drawing
// earlier would leave the cables behind the buttons, and drawing later would put the key motion in
// the same frame.
TEST_F(CraneControllerTest, CablesAreDrawnAfterButtonsAndBeforeKeys) {
    powerAndReleaseByKey();
    auto drawnEnd = [&] { return lines[0]->positions.at(0); };
    auto pointNow = [&] { return crane->pointCable_1A->position(); };
    crane->kabinsagac();
    frames(1);
    EXPECT_EQ(drawnEnd(), pointNow()) << "button motion is in this frame's cable";
    crane->kabinsagacdur();
    press(keys->rotationCraneLeft);
    frames(1);
    EXPECT_NE(drawnEnd(), pointNow()) << "key motion shows in the next frame's cable";
    lift(keys->rotationCraneLeft);
    // With nothing moving, this frame draws the position the key reached in the last one.
    frames(1);
    EXPECT_EQ(drawnEnd(), pointNow());
    // The controller sets the width of this cable alone; the others keep the 0.5 given by the
    // fixture.
    EXPECT_EQ(lines[2]->widthMultiplier, 0.017f);
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        EXPECT_EQ(lines[i]->widthMultiplier, 0.5f);
        EXPECT_EQ(lines[i]->positions.size(), 2u);
    }
}

// One half hangs on the superstructure and the other on the boom, so raising changes the line
// between them. A dot product of 1 between unit vectors means that each half points straight at
// the other.
TEST_F(CraneControllerTest, PistonHalvesFaceEachOtherAfterEveryFrame) {
    crane->kolukaldir();
    frames(20);
    const Vec3 a = crane->pisA->position();
    const Vec3 b = crane->pisB->position();
    EXPECT_NEAR(glm::dot(crane->pisA->forward(), glm::normalize(b - a)), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(crane->pisB->forward(), glm::normalize(a - b)), 1, 1e-4f);

    crane->pisB.reset(); // one half missing: left alone, no error
    // The raise button is still held, so the boom goes on moving. The remaining half must keep its
    // exact rotation and not aim at a stale point.
    const Quat before = crane->pisA->rotation();
    frames(5);
    EXPECT_EQ(crane->pisA->rotation(), before);
}

} // namespace
} // namespace jobsite::game::testing
