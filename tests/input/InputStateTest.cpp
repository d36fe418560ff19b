/*
 * Feeds hand-made key, mouse and wheel events into an InputState and checks what a reader sees
 * afterwards. Key and button events wait in a queue until beginFrame, which applies them and moves
 * the smoothed axes by the frame time. The usual order in a test is therefore events, beginFrame,
 * reads. Axis overrides and resets are different, because they show without a new frame.
 */
#include "engine/input/InputState.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace jobsite {
namespace {

// The expected axis values are worked out from this step: 0.3, 0.6, 0.9, then a fourth step that
// stops at 1. Changing it means working out the tables again.
constexpr float kDt = 0.1f; // seconds; one step of the button axes is 0.3

// One key's readings within a frame. A press gives held and down together; a release gives up with
// held already false.
struct Edges {
    bool held, down, up;
};

Edges edges(const InputState& s, KeyCode key) {
    return {s.key(key), s.keyDown(key), s.keyUp(key)};
}

// The flags are checked with EXPECT, so one failing run still reports the key's whole state along
// with the label.
void expectEdges(const InputState& s, KeyCode key, Edges want, const std::string& label) {
    const Edges got = edges(s, key);
    EXPECT_EQ(got.held, want.held) << label << ": held";
    EXPECT_EQ(got.down, want.down) << label << ": down";
    EXPECT_EQ(got.up, want.up) << label << ": up";
}

TEST(InputState, EdgesLastOneFrameAndEventsWaitForTheFrame) {
    InputState s;
    s.keyEvent(KeyCode::Space, true);
    // The press is only queued here. If it showed at once, a key could change between two reads of
    // the same frame.
    expectEdges(s, KeyCode::Space, {false, false, false}, "before the frame");
    s.beginFrame(kDt);
    expectEdges(s, KeyCode::Space, {true, true, false}, "pressed");
    EXPECT_TRUE(s.anyKey());
    EXPECT_TRUE(s.anyKeyDown());
    s.keyEvent(KeyCode::Space, true); // a repeat is not a new press
    s.beginFrame(kDt);
    expectEdges(s, KeyCode::Space, {true, false, false}, "held");
    EXPECT_FALSE(s.anyKeyDown());
    s.keyEvent(KeyCode::Space, false);
    s.beginFrame(kDt);
    expectEdges(s, KeyCode::Space, {false, false, true}, "released");
    EXPECT_FALSE(s.anyKey());
    s.beginFrame(kDt);
    expectEdges(s, KeyCode::Space, {false, false, false}, "idle");
}

TEST(InputState, TapsBetweenFramesAreNotLost) {
    InputState s;
    // A double tap of Q and a single tap of E, all before one frame; other keys do not wait.
    s.keyEvent(KeyCode::Q, true);
    s.keyEvent(KeyCode::Q, false);
    s.keyEvent(KeyCode::E, true);
    s.keyEvent(KeyCode::Q, true);
    s.keyEvent(KeyCode::E, false);
    s.keyEvent(KeyCode::Q, false);
    // A key takes one change per frame. Q has four queued, so they fill frames 0 to 3 and frame 4
    // is idle. E's press shows in frame 0 although it was sent after Q's release, because a
    // waiting change holds back only later changes of the same key.
    const Edges q[] = {{true, true, false},
                       {false, false, true},
                       {true, true, false},
                       {false, false, true},
                       {false, false, false}};
    const Edges e[] = {{true, true, false},
                       {false, false, true},
                       {false, false, false},
                       {false, false, false},
                       {false, false, false}};
    for (int frame = 0; frame < 5; ++frame) {
        s.beginFrame(kDt);
        expectEdges(s, KeyCode::Q, q[frame], "Q frame " + std::to_string(frame));
        expectEdges(s, KeyCode::E, e[frame], "E frame " + std::to_string(frame));
    }
}

TEST(InputState, MouseButtonsAreMouseKeysAndReleaseAllFreesQueuedPresses) {
    InputState s;
    s.mouseButtonEvent(1, true);
    s.mouseButtonEvent(7, true); // no such button: ignored
    s.beginFrame(kDt);
    EXPECT_TRUE(s.keyDown(KeyCode::Mouse1));
    EXPECT_FALSE(s.key(KeyCode::Mouse0));

    s.keyEvent(KeyCode::W, true); // pressed, then focus lost before the frame
    // releaseAll queues releases and does not wipe the state, so readers still get their up edge.
    // Mouse1 is already held and comes up in the next frame. W's press is still waiting, so it
    // takes that frame and its release the one after.
    s.releaseAll();
    s.beginFrame(kDt);
    expectEdges(s, KeyCode::Mouse1, {false, false, true}, "button after releaseAll");
    expectEdges(s, KeyCode::W, {true, true, false}, "queued press still shows");
    s.beginFrame(kDt);
    expectEdges(s, KeyCode::W, {false, false, true}, "then is released");
}

// One frame of the run: the presses are sent, then the releases, then the frame begins.
// horizontalRaw is the direction the held keys ask for, and horizontal is the smoothed value on
// its way there.
struct AxisStep {
    const char* label;
    std::vector<KeyCode> press;
    std::vector<KeyCode> release;
    float horizontal;
    float horizontalRaw;
};

TEST(InputState, HorizontalSmoothsSnapsAndDecays) {
    // The rows are one continuous run on a single InputState, so each starts from the value and
    // held keys left by the row before. At 0.7, pressing A drops the value to 0 and steps to -0.3
    // in the same frame, where plain smoothing would give 0.4. With A and RightArrow both held the
    // raw value is 0, and -0.6 falls back by one step to -0.3.
    const std::vector<AxisStep> steps = {
        {"D rises", {KeyCode::D}, {}, 0.3f, 1},
        {"rising", {}, {}, 0.6f, 1},
        {"second binding adds nothing", {KeyCode::RightArrow}, {}, 0.9f, 1},
        {"reaches 1", {}, {}, 1.0f, 1},
        {"one binding still held", {}, {KeyCode::D}, 1.0f, 1},
        {"gravity", {}, {KeyCode::RightArrow}, 0.7f, 0},
        {"opposite snaps through 0", {KeyCode::A}, {}, -0.3f, -1},
        {"falling", {}, {}, -0.6f, -1},
        {"both sides cancel", {KeyCode::RightArrow}, {}, -0.3f, 0},
        {"back to rest", {}, {}, 0.0f, 0},
        {"stays at rest", {}, {}, 0.0f, 0},
        {"right alone again", {}, {KeyCode::A}, 0.3f, 1},
    };
    InputState s;
    for (const AxisStep& step : steps) {
        for (KeyCode k : step.press) {
            s.keyEvent(k, true);
        }
        for (KeyCode k : step.release) {
            s.keyEvent(k, false);
        }
        s.beginFrame(kDt);
        // The smoothed value is a running sum of float steps and needs a tolerance; the raw value
        // is exactly -1, 0 or 1.
        EXPECT_NEAR(s.axis("Horizontal"), step.horizontal, 1e-5f) << step.label;
        EXPECT_EQ(s.axisRaw("Horizontal"), step.horizontalRaw) << step.label;
        EXPECT_EQ(s.axis("Vertical"), 0.0f) << step.label;
    }
}

TEST(InputState, ButtonAxisBindings) {
    struct Row {
        KeyCode key;
        const char* axis;
        float raw;
    };
    const Row rows[] = {
        {KeyCode::LeftArrow, "Horizontal", -1}, {KeyCode::A, "Horizontal", -1},
        {KeyCode::RightArrow, "Horizontal", 1}, {KeyCode::D, "Horizontal", 1},
        {KeyCode::DownArrow, "Vertical", -1},   {KeyCode::S, "Vertical", -1},
        {KeyCode::UpArrow, "Vertical", 1},      {KeyCode::W, "Vertical", 1},
    };
    for (const Row& row : rows) {
        // A fresh state for each row starts the axis at 0, so one frame gives exactly one step of
        // 0.3 towards the row's sign.
        InputState s;
        s.keyEvent(row.key, true);
        s.beginFrame(kDt);
        EXPECT_EQ(s.axisRaw(row.axis), row.raw) << keyName(row.key);
        EXPECT_NEAR(s.axis(row.axis), row.raw * 0.3f, 1e-5f) << keyName(row.key);
    }
}

TEST(InputState, MouseAxesAndWheelCountThisFrameOnly) {
    InputState s;
    s.mouseMotion({100, 50}, {3, 4});
    s.mouseMotion({102, 49}, {2, -1});
    s.mouseWheel(1);
    s.mouseWheel(1);
    s.beginFrame(kDt);
    // Motion within a frame is added up and scaled by 0.1: 3 + 2 gives 0.5 on X and 4 - 1 gives
    // 0.3 on Y. Two wheel notches give 0.2 in the same way, while mouseScrollDelta keeps the
    // unscaled 2. The position is not summed; the last event wins.
    EXPECT_NEAR(s.axis("Mouse X"), 0.5f, 1e-6f);
    EXPECT_NEAR(s.axis("Mouse Y"), 0.3f, 1e-6f);
    EXPECT_NEAR(s.axisRaw("Mouse X"), 0.5f, 1e-6f);
    EXPECT_NEAR(s.axis("Mouse ScrollWheel"), 0.2f, 1e-6f);
    EXPECT_EQ(s.mouseScrollDelta(), Vec2(0, 2));
    EXPECT_EQ(s.mousePosition(), Vec2(102, 49));

    s.mouseWheel(-1);
    s.beginFrame(kDt);
    // No motion arrived since the last frame, so the sums start again from 0, but the position
    // stays where it was.
    EXPECT_EQ(s.axis("Mouse X"), 0.0f);
    EXPECT_EQ(s.axis("Mouse Y"), 0.0f);
    EXPECT_NEAR(s.axis("Mouse ScrollWheel"), -0.1f, 1e-6f);
    EXPECT_EQ(s.mousePosition(), Vec2(102, 49));
}

TEST(InputState, OverridesWinUntilCleared) {
    InputState s;
    // D stays held under the override, so there is a smoothed value to come back to once the
    // override goes.
    s.keyEvent(KeyCode::D, true);
    EXPECT_TRUE(s.setAxisOverride("Horizontal", -5)); // button axes stay in [-1, 1]
    EXPECT_TRUE(s.setAxisOverride("Mouse X", 4));     // pointer axes are not limited
    EXPECT_FALSE(s.setAxisOverride("horizontal", 1)); // names are case-sensitive
    s.beginFrame(kDt);
    EXPECT_EQ(s.axis("Horizontal"), -1.0f);
    EXPECT_EQ(s.axisRaw("Horizontal"), -1.0f);
    EXPECT_EQ(s.axis("Mouse X"), 4.0f);
    s.clearAxisOverride("Horizontal");
    // The keys kept smoothing underneath.
    EXPECT_NEAR(s.axis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(s.axis("Mouse X"), 4.0f);

    // Unlike releaseAll, resetAll acts at once: the override and the held key are gone without
    // another beginFrame.
    s.resetAll();
    EXPECT_EQ(s.axis("Mouse X"), 0.0f);
    EXPECT_FALSE(s.key(KeyCode::D));
}

TEST(InputState, UnknownAxisReadsZeroAndLogsOncePerName) {
    LogCapture log;
    InputState s;
    for (int frame = 0; frame < 3; ++frame) {
        s.beginFrame(kDt);
        EXPECT_EQ(s.axis("Mouse Z"), 0.0f);
        EXPECT_EQ(s.axisRaw("Mouse Z"), 0.0f);
        EXPECT_EQ(s.axis("vertical"), 0.0f);
    }
    // Nine reads over three frames use two bad names, so two lines are logged, in the order the
    // names were first read. The lower-case name counts as unknown because axis names are
    // case-sensitive.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("\"Mouse Z\""), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("\"vertical\""), std::string::npos) << log.lines()[1];
}

} // namespace
} // namespace jobsite
