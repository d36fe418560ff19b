// A game controller through the scripted back end, as the window's would feed it: the left
// stick and the triggers drive the truck, the sticks work the crane two-handed, the buttons
// the hold functions; unplugged mid-drive, it lets go of everything.
#include "engine/input/ScriptedInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/crane/CraneController.h"
#include "tests/support/ShippedSceneTest.h"

#include <functional>

namespace jobsite::game {
namespace {

class GamepadTest : public ShippedSceneTest {
protected:
    // The scripted pad is static state and not part of the scene, so it is unplugged here or the
    // next test could start with one connected. That happens before the base class takes down its
    // own part.
    void TearDown() override {
        ScriptedInput::unplugGamepad();
        ShippedSceneTest::TearDown();
    }
    // The length of the velocity, so it has no sign and says nothing about the direction of
    // travel.
    float speed(const char* body) { return glm::length(at<RigidBody>(body).velocity()); }
};

TEST_F(GamepadTest, TriggersAndTheLeftStickDriveTheTruckAndAnUnpluggedPadLetsGo) {
    loadScene("Yard", 30);
    at<UIButton>("/Controls/TruckEngine").click();
    frames(30);
    ScriptedInput::plugGamepad();
    ScriptedInput::gamepadAxis(GamepadAxis::RightTrigger, 1.0f);
    // A partial push, to show that the stick's value arrives unscaled: -0.8 on the pad must read
    // as -0.8 on the Horizontal axis, and the front wheel then steers to a negative angle, which
    // is left.
    ScriptedInput::gamepadAxis(GamepadAxis::LeftX, -0.8f);
    frames(90);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -0.8f);
    EXPECT_GT(speed("/Truck"), 1.0f);
    EXPECT_LT(at<WheelCollider>("/Truck/WheelColliders/FL").steerAngle(), 0.0f);

    // The A button holds the hand brake, as Space does.
    ScriptedInput::gamepadButton(GamepadButton::A, true);
    frames(1);
    EXPECT_TRUE(Input::getKey(KeyCode::Space));

    // Begun after the pad was plugged in and used, so that the first captured line is the one
    // about the disconnection.
    LogCapture log;
    // The trigger, the stick and the A button are all still held at this point. Nothing sets them
    // back, so the zeros and the released keys below must come from the unplugging itself.
    ScriptedInput::unplugGamepad();
    frames(2);
    EXPECT_EQ(Input::getAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::anyKey()) << "no key stays held";
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front(), "Gamepad: disconnected; its controls are let go");
}

TEST_F(GamepadTest, TheSticksWorkTheCraneTwoHandedAndTheButtonsItsSwitches) {
    loadScene("Yard", 60);
    CraneController& crane = at<CraneController>("/CraneTruck/Superstructure");
    at<UIButton>("/Controls/CraneEngine").click();
    frames(40);
    ScriptedInput::plugGamepad();
    // Down for one frame and up for one, so that the press and the release are seen in different
    // frames and two pushes in a row stay separate.
    auto push = [&](GamepadButton b) {
        ScriptedInput::gamepadButton(b, true);
        frames(1);
        ScriptedInput::gamepadButton(b, false);
        frames(1);
    };
    push(GamepadButton::RightShoulder); // crane power
    EXPECT_TRUE(crane.onOffCrane_Bool);
    push(GamepadButton::X); // release the hook
    EXPECT_FALSE(crane.onHook_Bool);

    struct Row {
        const char* label;
        GamepadAxis axis;
        float value;
        // Reads the part's present state when called; each row calls it once before and once after
        // the stick is pushed.
        std::function<float()> measure;
        int sign; // the way the measure must move
    };
    // Taken as a signed difference from 0, so a small slew to the left reads as -5 even where the
    // Euler angle comes back as 355. Without that, crossing zero would look like a large move the
    // other way.
    auto yaw = [&] { return math::deltaAngle(0, crane.rotationCrane->eulerAngles().y); };
    auto section = [&] { return crane.arrowFor[3]->localPosition().z; };
    // This angle falls as the boom rises, which is why its row expects -1 for a stick pushed up.
    auto boom = [&] { return crane.myRotationArrow0Value().x; };
    auto rope = [&] { return crane.limitHook; };
    const Row rows[] = {
        {"left stick left slews left", GamepadAxis::LeftX, -1, yaw, -1},
        {"left stick right slews right", GamepadAxis::LeftX, 1, yaw, 1},
        {"left stick up raises the boom", GamepadAxis::LeftY, 1, boom, -1},
        {"right stick up extends the telescope", GamepadAxis::RightY, 1, section, 1},
        {"right stick right pays out the rope", GamepadAxis::RightX, 1, rope, 1},
        {"right stick left hauls it in", GamepadAxis::RightX, -1, rope, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        // Measured anew for each row, because all rows work the same crane and start where the
        // last one left it. Slewing right, for example, begins from the position reached by
        // slewing left.
        const float before = r.measure();
        ScriptedInput::gamepadAxis(r.axis, r.value);
        frames(20);
        ScriptedInput::gamepadAxis(r.axis, 0);
        // The stick is centred and seen as centred before the reading, so this row's push does not
        // run on into the next.
        frames(2);
        const float moved = r.measure() - before;
        // Multiplying by the sign lets one comparison serve both directions: a boom that moved by
        // -0.5 with sign -1 gives 0.5 and passes, the same move the wrong way gives -0.5 and
        // fails. The small threshold also fails a part that did not move.
        EXPECT_GT(moved * static_cast<float>(r.sign), 1e-4f) << moved;
    }
}

TEST_F(GamepadTest, TheKeyHelpShowsThePadWhileOneIsConnected) {
    loadScene("Yard", 5);
    tap(KeyCode::F1);
    auto& driving = at<UIText>("/KeyHelp/Panel/Driving");
    // The same text is read three times, so the help has to follow the pad while its panel stays
    // open.
    EXPECT_EQ(driving.text.find("Gamepad"), std::string::npos);
    ScriptedInput::plugGamepad();
    frames(2);
    EXPECT_NE(driving.text.find("triggers throttle"), std::string::npos) << driving.text;
    EXPECT_NE(driving.text.find("RightStickUp: telescope out"), std::string::npos);
    ScriptedInput::unplugGamepad();
    frames(2);
    EXPECT_EQ(driving.text.find("Gamepad"), std::string::npos);
}

// Pad controls are rebound in the key list as keys are: press the row, then the control.
TEST_F(GamepadTest, APadControlIsReboundFromTheKeyListAndStaysSo) {
    loadScene("Giris", 5);
    ScriptedInput::plugGamepad();
    frames(1);
    at<UIButton>("/Canvas/Menu/OptionsButton").click();
    at<UIButton>("/Options/Panel/Box/KeysButton").click();
    at<UIButton>("/Options/Panel/Keys/List/Rows/Row0").click(); // the horn
    frames(1);
    ScriptedInput::gamepadButton(GamepadButton::Y, true);
    frames(1);
    ScriptedInput::gamepadButton(GamepadButton::Y, false);
    frames(1);
    // The horn takes Y, and B, which the horn gives up, takes over what Y did before. The checks
    // after the reload try both halves of that swap.
    EXPECT_EQ(at<UIText>("/Options/Panel/Keys/Status").text,
              "Y now works beepSound; B took its old function");
    // The row keeps its keyboard key H beside the new pad control: rebinding one leaves the other
    // alone.
    EXPECT_EQ(at<UIText>("/Options/Panel/Keys/List/Rows/Row0/Key").text, "H   pad Y");

    // The scene's objects are built anew while the pad stays plugged in, so the new binding has to
    // be taken up again by the fresh scene.
    ASSERT_TRUE(SceneManager::loadNow("Giris")); // as at the next start
    frames(2);
    ScriptedInput::gamepadButton(GamepadButton::Y, true);
    frames(1);
    EXPECT_TRUE(Input::getKey(KeyCode::H)) << "Y holds the horn's key";
    ScriptedInput::gamepadButton(GamepadButton::Y, false);
    // Y goes up and B goes down before the same frame, so H reading as up shows both that Y let go
    // of it and that B no longer works the horn.
    ScriptedInput::gamepadButton(GamepadButton::B, true);
    frames(1);
    EXPECT_TRUE(Input::getKey(KeyCode::C)) << "B switches the camera now";
    EXPECT_FALSE(Input::getKey(KeyCode::H));
}

} // namespace
} // namespace jobsite::game
