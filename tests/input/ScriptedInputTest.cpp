/*
 * Plays scripted taps, pointer moves and axis values and reads them back through Input, the way
 * game code does. ScriptedInput, Input and InputControl work on one shared state, and scripted key
 * and pointer events show after the next frame begins.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

class ScriptedInputTest : public ::testing::Test {
protected:
    // The state outlives a test, so it is cleared on both sides; a held key or an axis override
    // would otherwise reach the next test.
    void SetUp() override { InputControl::resetAll(); }
    void TearDown() override { InputControl::resetAll(); }
    static void frame() { InputControl::beginFrame(1.0f / 60.0f); }
};

TEST_F(ScriptedInputTest, TapReadsAsDownThenUpThroughTheFacade) {
    // One tap queues both the press and the release. The release waits a frame, so the key reads
    // as held for exactly one.
    ScriptedInput::tap(KeyCode::F);
    frame();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::F));
    EXPECT_TRUE(Input::getKey(KeyCode::F));
    frame();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::F));
    EXPECT_FALSE(Input::getKey(KeyCode::F));
}

TEST_F(ScriptedInputTest, PointerMovesAndClicks) {
    // This move gets a frame of its own, so only the way from (100, 100) to (120, 90) is measured
    // below: 20 and -10, scaled by 0.1 to 2 and -1.
    ScriptedInput::pointer({100, 100});
    frame();
    ScriptedInput::pointer({110, 95});
    ScriptedInput::pointer({120, 90});
    ScriptedInput::pointerButton(0, true);
    frame();
    EXPECT_EQ(Input::mousePosition(), Vec2(120, 90));
    EXPECT_NEAR(Input::getAxis("Mouse X"), 2.0f, 1e-5f);
    EXPECT_NEAR(Input::getAxis("Mouse Y"), -1.0f, 1e-5f);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getKey(KeyCode::Mouse0));
    // Button numbers out of range read as not held.
    EXPECT_FALSE(Input::getMouseButton(-1));
    EXPECT_FALSE(Input::getMouseButton(3));
    ScriptedInput::pointerButton(0, false);
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
}

TEST_F(ScriptedInputTest, AxisAndScroll) {
    EXPECT_TRUE(ScriptedInput::setAxis("Vertical", 0.5f));
    EXPECT_FALSE(ScriptedInput::setAxis("Throttle", 1));
    ScriptedInput::scroll(-1);
    frame();
    EXPECT_EQ(Input::getAxis("Vertical"), 0.5f);
    EXPECT_NEAR(Input::getAxis("Mouse ScrollWheel"), -0.1f, 1e-6f);
    ScriptedInput::clearAxis("Vertical");
    // No frame is needed after clearing, and no key is held underneath, so the axis reads 0.
    EXPECT_EQ(Input::getAxis("Vertical"), 0.0f);
}

TEST_F(ScriptedInputTest, ResetFreesThePointer) {
    Input::setCursorLocked(true);
    Input::setCursorVisible(false);
    EXPECT_TRUE(Input::cursorLocked());
    EXPECT_FALSE(Input::cursorVisible());
    InputControl::resetAll();
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_TRUE(Input::cursorVisible());
}

} // namespace
} // namespace jobsite
