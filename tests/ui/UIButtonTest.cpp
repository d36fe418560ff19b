/*
 * Drives one or more buttons with a simulated pointer and with automation calls by path, then
 * compares the handler calls gathered in recorder->calls with the expected order. Pointer changes
 * are followed by frames(), which lets the UI act on them, while the automation calls take effect
 * at once. The recorded calls pile up over a test, so a test either clears them between steps or
 * counts on from the earlier total. Together the cases pin down who owns a press: the target under
 * the pointer when it goes down, until it comes up.
 */
#include "UiFixture.h"
#include "engine/core/Log.h"

namespace jobsite {
namespace {

using Calls = std::vector<std::string>;

// Each test starts with a single button at /Canvas/Arm, whose handlers record "press", "release"
// and "click".
class UIButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A 200 × 100 button at the centre: pixels 860..1060 × 490..590.
        held = button("Arm", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        frames();
    }
    // The centre of the button; kOutside lies beyond it on both axes.
    static constexpr Vec2 kOver{960, 540};
    static constexpr Vec2 kOutside{300, 300};
    UIButton* held = nullptr;
};

TEST_F(UIButtonTest, PressAndReleaseOverItFireEachHandlerOnce) {
    pointerTo(kOver);
    pointerDown();
    frames();
    // The press handler fires as the pointer goes down, without waiting for the release.
    EXPECT_EQ(recorder->calls, Calls{"press"});
    EXPECT_TRUE(held->pressed());
    EXPECT_EQ(held->tint(), held->pressedColor);
    frames(3); // holding fires nothing more
    EXPECT_EQ(recorder->calls, Calls{"press"});

    pointerUp();
    frames();
    // Release comes before click, and both fire in the frame where the pointer comes up.
    EXPECT_EQ(recorder->calls, (Calls{"press", "release", "click"}));
    EXPECT_FALSE(held->pressed());
    EXPECT_EQ(held->tint(), held->normalColor);
    frames(2);
    EXPECT_EQ(recorder->calls.size(), 3u);
}

TEST_F(UIButtonTest, ReleasedElsewhereItLetsGoWithoutAClick) {
    // tap presses at its first point and releases at its second. The release still reaches the
    // button that was pressed, so whatever the press began can end, but a click needs both ends
    // over the button.
    tap(kOver, kOutside);
    EXPECT_EQ(recorder->calls, (Calls{"press", "release"}));
}

TEST_F(UIButtonTest, PressedOutsideAndReleasedOverItDoesNothing) {
    // The target is settled when the pointer goes down, so arriving over the button later gives it
    // nothing, not even a release.
    tap(kOutside, kOver);
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(UIButtonTest, ButtonsThatCannotTakeAPressStayQuiet) {
    struct Row {
        const char* label;
        // Plain function pointers are enough because the lambdas capture nothing; the button comes
        // in as the argument.
        void (*disable)(UIButton&);
        void (*restore)(UIButton&);
        bool scriptTakes; // automation acts on the button itself, not on what the pointer hits
    } rows[] = {
        {"not interactable", [](UIButton& b) { b.interactable = false; },
         [](UIButton& b) { b.interactable = true; }, false},
        {"button disabled", [](UIButton& b) { b.setEnabled(false); },
         [](UIButton& b) { b.setEnabled(true); }, false},
        {"object inactive", [](UIButton& b) { b.object().setActive(false); },
         [](UIButton& b) { b.object().setActive(true); }, false},
        {"image disabled (nothing to hit)",
         [](UIButton& b) { b.object().getComponent<UIImage>()->setEnabled(false); },
         [](UIButton& b) { b.object().getComponent<UIImage>()->setEnabled(true); }, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        r.disable(*held);
        tap(kOver, kOver);
        EXPECT_TRUE(recorder->calls.empty());
        // With its image disabled the button has no area for the pointer to hit, yet a click by
        // path still works and records all three calls. The other three rows refuse both ways.
        EXPECT_EQ(UiSystem::clickAt("/Canvas/Arm"), r.scriptTakes);
        EXPECT_EQ(recorder->calls.size(), r.scriptTakes ? 3u : 0u);
        recorder->calls.clear();
        // Undone before the next row, so that each row tests one cause alone.
        r.restore(*held);
    }
    tap(kOver, kOver); // and each comes back
    EXPECT_EQ(recorder->calls.size(), 3u);
}

TEST_F(UIButtonTest, HiddenWhileHeldItStillLetsGoButDoesNotClick) {
    pointerTo(kOver);
    pointerDown();
    frames();
    // Hidden between press and release. The button still has to be told of the release or it would
    // stay held, but a hidden button must not count as clicked.
    held->object().setActive(false);
    pointerUp();
    frames();
    EXPECT_EQ(recorder->calls, (Calls{"press", "release"}));
}

TEST_F(UIButtonTest, TheTopmostTargetTakesThePointer) {
    // A later sibling draws over the first button; a label without raycastTarget does not
    // block; a canvas with a higher sortingOrder wins whatever the scene order.
    auto bind = [](UIButton* b, const char* press) {
        // A target reads as object path, then # and the component, then a dot and the handler.
        // Release and click are emptied below so that one tap leaves one record.
        b->onPress.target = std::string("/Bridge#HandlerRecorder.") + press;
        b->onRelease.target.clear();
        b->onClick.target.clear();
    };
    // The pivot x of 0 puts this button's left edge at the centre, so it spans x 960 to 1160
    // against 860 to 1060 for the first. A tap at 1000 is on both, one at 900 only on the first.
    UIButton* over = button("Over", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {200, 100}});
    bind(held, "Down");
    bind(over, "Clicked"); // records "click" on press: tells the two apart
    // At 400 × 200 around the centre the label covers x 760 to 1160, so both tap points below lie
    // under it.
    SceneObject& label =
        element("Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    label.addComponent<UIText>()->text = "Kol";

    tap({1000, 540}, {1000, 540}); // where both buttons are
    EXPECT_EQ(recorder->calls, Calls{"click"});
    recorder->calls.clear();
    tap({900, 540}, {900, 540}); // only the first
    EXPECT_EQ(recorder->calls, Calls{"press"});
    recorder->calls.clear();

    // A second canvas, later in the scene, with a full-screen blocker.
    SceneObject& popupRoot = scene().createObject("Popup");
    Canvas* popup = popupRoot.addComponent<Canvas>();
    SceneObject& blocker = scene().createObject("Blocker", &popupRoot.transform());
    UIRect* full = blocker.addComponent<UIRect>();
    // Anchors in opposite corners with no extra size stretch the blocker over the whole canvas.
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};
    blocker.addComponent<UIImage>();
    // Below the first canvas, although it comes later in the scene, so the button still gets the
    // tap. Raising the order to 1 further down turns the result round with nothing else changed.
    popup->sortingOrder = -1;
    tap({900, 540}, {900, 540});
    EXPECT_EQ(recorder->calls, Calls{"press"});
    EXPECT_EQ(UiSystem::raycast({900, 540}), &held->object());
    popup->sortingOrder = 1;
    recorder->calls.clear();
    tap({900, 540}, {900, 540});
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(UiSystem::raycast({900, 540}), &blocker);
}

TEST_F(UIButtonTest, TheGameDoesNotSeeAPointerThatTheUiTook) {
    pointerTo(kOver);
    pointerDown();
    frames();
    EXPECT_TRUE(Input::pointerOverUi());
    // A press that landed on the UI is hidden from the game's mouse queries, both the moment of
    // pressing and the holding.
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    // Moves to x 990, still on the button. The motion is withheld from the game as well, so the
    // axis stays at zero.
    pointerTo(kOver + Vec2(30, 0));
    frames();
    EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f);
    pointerUp();
    frames();
    EXPECT_FALSE(Input::getMouseButtonUp(0)); // the release belongs to the UI too

    // Ownership is decided afresh with each press: this one starts away from the UI and so belongs
    // to the game.
    pointerTo(kOutside);
    pointerDown();
    frames();
    EXPECT_FALSE(Input::pointerOverUi());
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    pointerTo(kOver); // a game drag that passes over the UI stays the game's
    frames();
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_GT(Input::getAxis("Mouse X"), 0.0f);
    pointerUp();
    frames();
    // The game gets its release although the pointer is now over the button, which records nothing
    // for it.
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_EQ(recorder->calls, (Calls{"press", "release", "click"})); // the UI's own tap only
}

TEST_F(UIButtonTest, AutomationPressesButtonsByPath) {
    // No frames() follows: the handlers have already run by the time the call returns.
    EXPECT_TRUE(UiSystem::clickAt("/Canvas/Arm"));
    EXPECT_EQ(recorder->calls, (Calls{"press", "release", "click"}));
    recorder->calls.clear();

    // The path may name the component as well as the object. The press holds until releaseAt, and
    // that pair gives no click, unlike clickAt.
    EXPECT_TRUE(UiSystem::pressAt("/Canvas/Arm#UIButton"));
    EXPECT_TRUE(held->pressed());
    EXPECT_TRUE(UiSystem::releaseAt("/Canvas/Arm"));
    EXPECT_EQ(recorder->calls, (Calls{"press", "release"}));

    LogCapture log;
    // Three refusals: a button no longer held, a path with no object, and an object without a
    // button. None reaches a handler, so the count stays at 2.
    EXPECT_FALSE(UiSystem::releaseAt("/Canvas/Arm"));
    EXPECT_FALSE(UiSystem::pressAt("/Canvas/Nothing"));
    EXPECT_FALSE(UiSystem::pressAt("/Bridge"));
    EXPECT_TRUE(log.contains("not pressed"));
    EXPECT_TRUE(log.contains("no button at '/Canvas/Nothing'"));
    EXPECT_EQ(recorder->calls.size(), 2u);

    std::string error;
    // Takes the object itself instead of a path and hands back the reason for a refusal through
    // error. A click adds three calls to the two already recorded.
    EXPECT_TRUE(UiSystem::act(UiAction::Click, held->object(), error));
    EXPECT_EQ(recorder->calls.size(), 5u);
    EXPECT_FALSE(UiSystem::act(UiAction::Press, recorder->object(), error));
    EXPECT_EQ(error, "no button at '/Bridge'");
}

TEST_F(UIButtonTest, ABrokenBindingIsLoggedAndTheOthersStillFire) {
    // Only the press binding is broken. Its failure is logged when it fires and does not stop the
    // release and click of the same tap.
    held->onPress.target = "/Bridge#HandlerRecorder.NoSuchHandler";
    LogCapture log;
    tap(kOver, kOver);
    EXPECT_TRUE(log.contains("NoSuchHandler"));
    EXPECT_EQ(recorder->calls, (Calls{"release", "click"}));
}

} // namespace
} // namespace jobsite
