// The control bridge: each button handler reaches the machine part it names, press and release
// apart; the first bridge stays registered; the loader's handlers reach whatever front arm and
// car-physics vehicle the scene has.
#include "game/crane/InputManager.h"

#include "game/crane/CarPhysicsVehicle.h"
#include "game/crane/FrontArrowButtons.h"
#include "tests/crane/CraneFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace jobsite::game::testing {
namespace {

// Handler names are recorded in call order. Comparing the whole list catches a swapped press and
// release, a missing call and an extra one.
class FakeFrontArrow : public FrontArrowButtons {
public:
    std::vector<std::string> calls;
    void kaldirbuton() override { calls.push_back("kaldirbuton"); }
    void kaldirbutondur() override { calls.push_back("kaldirbutondur"); }
    void indirbuton() override { calls.push_back("indirbuton"); }
    void indirbutondur() override { calls.push_back("indirbutondur"); }
    void butononkovakaldir() override { calls.push_back("butononkovakaldir"); }
    void butononkovakaldirdur() override { calls.push_back("butononkovakaldirdur"); }
    void butononkovaindir() override { calls.push_back("butononkovaindir"); }
    void butononkovaindirdur() override { calls.push_back("butononkovaindirdur"); }
};

// Keeps the last pitch it was given, so a test can read what the bridge passed on.
class FakeVehicle : public CarPhysicsVehicle {
public:
    float minPitch = 0;
    void setMinEngineSoundPitch(float pitch) override { minPitch = pitch; }
};

class InputManagerTest : public CraneFixture {
protected:
    // The frame lets the bridge start and look up the crane, front arm and vehicle. Whatever it
    // should find has to be in the scene before this call.
    InputManager& addBridge(const std::string& name) {
        auto* b = make(name, nullptr).object().addComponent<InputManager>();
        frames(1);
        return *b;
    }
};

// The rows share one crane, and each starts where the one before stopped. Their order matters:
// beams and boom sections go out before they come in, and rope is paid out before it is hauled in,
// so the opposite move has something to take back.
TEST_F(InputManagerTest, EveryCraneButtonPairMovesItsPartWhileHeldOnly) {
    InputManager& bridge = addBridge("Bridge");
    ASSERT_EQ(bridge.craneController.get(), crane);
    using Handler = void (InputManager::*)();
    // A row reads one number from the machine part. Multiplying its change by direction makes a
    // correct move positive whichever way the axis runs.
    struct Row {
        const char* label;
        Handler press, release;
        std::function<float()> measure;
        float direction; // the sign of the change while held
    };
    // The x part of the forward vector grows as the crane turns right and falls as it turns left,
    // so one measure serves both slew rows.
    auto slew = [this] { return crane->rotationCrane->forward().x; };
    // Go by the measured part, not by the handler's name. RopeClose lengthens limitHook and
    // RopeOpen shortens it, while FootShortOpen draws the beams in. Raising the boom lowers its
    // measured angle, hence -1. The front left beam slides towards negative x, so its position is
    // negated to make outwards count as growth.
    const std::vector<Row> rows{
        {"boom up", &InputManager::ArmUp, &InputManager::ArmUpStop, [this] { return boomX(); }, -1},
        {"boom down", &InputManager::ArmDown, &InputManager::ArmDownStop,
         [this] { return boomX(); }, +1},
        {"slew right", &InputManager::RightMovement, &InputManager::RightMovementStop, slew, +1},
        {"slew left", &InputManager::LeftMovement, &InputManager::LeftMovementStop, slew, -1},
        {"beams out", &InputManager::FootBigOpen, &InputManager::FootBigOpenStop,
         [this] { return -crane->supportFL->localPosition().x; }, +1},
        {"legs down", &InputManager::FootOpen, &InputManager::FootOpenStop,
         [this] { return crane->rackFL->localPosition().y; }, -1},
        {"legs up", &InputManager::FootClose, &InputManager::FootCloseStop,
         [this] { return crane->rackFL->localPosition().y; }, +1},
        {"beams in", &InputManager::FootShortOpen, &InputManager::FootShortOpenStop,
         [this] { return -crane->supportFL->localPosition().x; }, -1},
        {"extend", &InputManager::RopeArmOpen, &InputManager::RopeArmOpenStop,
         [this] { return crane->arrowFor[0]->localPosition().z; }, +1},
        {"retract", &InputManager::RopeArmShort, &InputManager::RopeArmShortStop,
         [this] { return crane->arrowFor[0]->localPosition().z; }, -1},
        {"hook down (pay out)", &InputManager::RopeClose, &InputManager::RopeCloseStop,
         [this] { return crane->limitHook; }, +1},
        {"hook up (haul in)", &InputManager::RopeOpen, &InputManager::RopeOpenStop,
         [this] { return crane->limitHook; }, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        const float before = r.measure();
        (bridge.*r.press)();
        // Ten frames with the button held must move the part the right way. The value read here is
        // also the one the part has to keep after the release.
        frames(10);
        const float held = r.measure();
        EXPECT_GT((held - before) * r.direction, 0.0f);
        (bridge.*r.release)();
        frames(5);
        // Exact equality is intended: after the release, five more frames must not change the
        // value even slightly.
        EXPECT_EQ(r.measure(), held) << "the release stops it";
    }
    // A release without its press only clears a clear flag.
    const float x = boomX();
    // The boom is at rest here, so a stop that started or reversed a movement would show up within
    // three frames.
    bridge.ArmUpStop();
    frames(3);
    EXPECT_EQ(boomX(), x);
}

// No frame runs between the calls and the checks: the hook's body changes between simulated and
// kinematic inside the handler itself.
TEST_F(InputManagerTest, HookButtonsReleaseAndParkTheHook) {
    InputManager& bridge = addBridge("Bridge");
    bridge.HookStart();
    EXPECT_FALSE(hookBody().isKinematic());
    bridge.HookPark();
    EXPECT_TRUE(hookBody().isKinematic());
}

// Registration and wiring are separate. The second bridge does not replace Instance, yet it finds
// the same crane and its own button lowers the boom's measured angle.
TEST_F(InputManagerTest, ASecondBridgeLeavesTheFirstRegisteredButWorksItsOwnButtons) {
    InputManager& first = addBridge("First");
    InputManager& second = addBridge("Second");
    EXPECT_EQ(InputManager::Instance.get(), &first);
    EXPECT_EQ(second.craneController.get(), crane);
    const float x = boomX();
    second.ArmUp();
    frames(5);
    second.ArmUpStop();
    EXPECT_LT(boomX(), x);
}

// The fakes are added before the bridge because it looks for them while starting. The bridge asks
// for the base types, so it finds any front arm or vehicle derived from them.
TEST_F(InputManagerTest, LoaderButtonsReachTheFrontArmAndTheWorkSoundTheVehicle) {
    auto* arm = make("Loader", nullptr).object().addComponent<FakeFrontArrow>();
    auto* drive = make("LoaderDrive", nullptr).object().addComponent<FakeVehicle>();
    InputManager& bridge = addBridge("Bridge");
    ASSERT_EQ(bridge.frontArrow.get(), arm);
    ASSERT_EQ(bridge.drivoVehicle.get(), drive);
    // Each press is followed by its own release, giving four pairs in a fixed order. The calls are
    // forwarded at once, so no frame is needed before the list is compared.
    bridge.UpButton();
    bridge.UpButtonStop();
    bridge.DownButton();
    bridge.DownButtonStop();
    bridge.BucketUp();
    bridge.BucketUpStop();
    bridge.BucketDown();
    bridge.BucketDownStop();
    const std::vector<std::string> expected{
        "kaldirbuton",       "kaldirbutondur",       "indirbuton",       "indirbutondur",
        "butononkovakaldir", "butononkovakaldirdur", "butononkovaindir", "butononkovaindirdur"};
    EXPECT_EQ(arm->calls, expected);
    // The work sound is a raised minimum engine pitch: 0.4 while working, and back to 0.278 on
    // stop.
    bridge.WorkSound();
    EXPECT_FLOAT_EQ(drive->minPitch, 0.4f);
    bridge.WorkSoundStop();
    EXPECT_FLOAT_EQ(drive->minPitch, 0.278f);
}

// A bridge in a scene with no loader still starts, with both references empty. The absence shows
// when a loader button is used, as a MissingReference exception and not as a silent no-op.
TEST_F(InputManagerTest, WithoutALoaderItsButtonsReachNothing) {
    InputManager& bridge = addBridge("Bridge");
    EXPECT_FALSE(bridge.frontArrow);
    EXPECT_FALSE(bridge.drivoVehicle);
    EXPECT_THROW(bridge.UpButton(), MissingReference);
    EXPECT_THROW(bridge.WorkSound(), MissingReference);
}

} // namespace
} // namespace jobsite::game::testing
