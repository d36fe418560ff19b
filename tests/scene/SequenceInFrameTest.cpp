/*
 * Checks how coroutine sequences fit into the frame: where in it they resume, which clock their
 * waits follow, and what ends them early. The components start their sequences in start(), so a
 * test has to run a frame before one exists. Results show in a shared trace, in counters on the
 * component, or in the number of sequences still running. Frames last 1/60 s, which turns each
 * wait into a frame count.
 */
#include "tests/scene/SceneFixture.h"

#include <string>
#include <vector>

namespace jobsite {
namespace {

// Takes lines from the hooks and the coroutine alike, so their order within a frame can be
// compared.
std::vector<std::string> trace;

// Runs up to its first co_await before the frame's update(), then waits one frame and after that
// one scaled second.
struct Waiter : Behaviour {
    void start() override { startSequence(routine(), "routine"); }
    void update() override { trace.push_back("update"); }
    void lateUpdate() override { trace.push_back("lateUpdate"); }
    Sequence routine() {
        trace.push_back("seq:begin");
        co_await nextFrame();
        trace.push_back("seq:after-frame");
        co_await waitForSeconds(1.0f);
        trace.push_back("seq:after-scaled");
    }
};

// Starts two waits of the same length on different clocks; each counter goes up once, when its
// wait is over.
struct RealTimeWaiter : Behaviour {
    int scaledDone = 0;
    int realDone = 0;
    void start() override {
        startSequence(scaled(this), "scaled");
        startSequence(real(this), "real");
    }
    static Sequence scaled(RealTimeWaiter* self) {
        co_await waitForSeconds(0.5f);
        ++self->scaledDone;
    }
    static Sequence real(RealTimeWaiter* self) {
        co_await waitForSecondsRealtime(0.5f);
        ++self->realDone;
    }
};

class SequenceInFrame : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        trace.clear();
    }
};

TEST_F(SequenceInFrame, ResumesAfterUpdateBeforeLateUpdate) {
    scene().createObject("W").addComponent<Waiter>();
    frames(2);
    // Started inside start(), a one-frame wait is due at the next sequence phase: the same
    // frame's, between update() and lateUpdate().
    std::vector<std::string> expected{"seq:begin",  "update", "seq:after-frame",
                                      "lateUpdate", "update", "lateUpdate"};
    EXPECT_EQ(trace, expected);
    // The one-second wait began in the first frame and takes about 60 frames; with 62 run in all,
    // it is over.
    frames(60);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "seq:after-scaled"), 1);
}

TEST_F(SequenceInFrame, ScaledWaitsFreezeAtTimeScaleZeroRealTimeGoesOn) {
    auto* w = scene().createObject("W").addComponent<RealTimeWaiter>();
    // Set before the first frame, so the scaled wait makes no progress at all, while 60 frames are
    // one real second, twice what the other needs.
    Time::setTimeScale(0);
    frames(60);
    EXPECT_EQ(w->scaledDone, 0);
    EXPECT_EQ(w->realDone, 1);
    Time::setTimeScale(1);
    // Half a second is 30 frames; the extra one leaves room for rounding in the summed frame
    // times.
    frames(31);
    EXPECT_EQ(w->scaledDone, 1);
}

TEST_F(SequenceInFrame, EndsWithDeactivationDestroyAndSceneLoad) {
    // A loader that adds nothing, so the count after the load shows old sequences only.
    SceneManager::setLoader([](Scene&) { return true; });
    auto* a = scene().createObject("A").addComponent<Waiter>();
    scene().createObject("B").addComponent<Waiter>();
    scene().createObject("C").addComponent<Waiter>();
    frames(1);
    // All three are now in their one-second wait. The test runs three frames in total, so none can
    // finish by itself and each drop in the count has the cause being tested.
    EXPECT_EQ(sequences().runningCount(), 3u);
    a->object().setActive(false);
    // Deactivation ends the sequence at once; the destroy and the scene load below each need a
    // frame to take effect.
    EXPECT_EQ(sequences().runningCount(), 2u);
    destroy(*find("B"));
    frames(1);
    EXPECT_EQ(sequences().runningCount(), 1u);
    SceneManager::load("Empty");
    frames(1);
    EXPECT_EQ(sequences().runningCount(), 0u);
}

TEST_F(SequenceInFrame, StopByName) {
    auto* w = scene().createObject("W").addComponent<RealTimeWaiter>();
    frames(1);
    // The name is the one given to startSequence(); the component's other sequence goes on.
    w->stopSequence(std::string("scaled"));
    frames(60);
    EXPECT_EQ(w->scaledDone, 0);
    EXPECT_EQ(w->realDone, 1);
}

} // namespace
} // namespace jobsite
