/*
 * Drives the sequence scheduler frame by frame and checks when coroutines resume, in what order,
 * and that their frames are freed once they end, fail or are stopped. The small coroutines report
 * through pointers to counters or an event list owned by the test, which must outlive the
 * sequence. A sequence runs up to its first wait inside start(), so a looping one counts one run
 * at once and one more for each pass in which it is due. The scheduler behind sequences() and the
 * clock carry over from test to test, so the fixture clears both before and after.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sequence/Sequence.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace jobsite {
namespace {

using Events = std::vector<std::string>;

// Counts live frame locals, so a leaked or twice-destroyed frame shows in every build.
struct Alive {
    static inline int count = 0;
    Alive() { ++count; }
    // Copies count too, because each copy is destroyed on its own; otherwise the count would fall
    // below zero.
    Alive(const Alive&) { ++count; }
    ~Alive() { --count; }
};

constexpr double kFrameSeconds = 1.0 / 60;

// The clock moves before the pass, so a wait that ends on this frame is due in this very pass and
// not one frame later.
void frame() {
    TimeControl::beginFrame(kFrameSeconds);
    sequences().resumeDue();
}

class SequenceSchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimeControl::reset();
        // Stopping comes before zeroing the count: frames left over still hold Alive objects, and
        // destroying them after the reset would make it negative.
        sequences().stopAll();
        Alive::count = 0;
    }
    void TearDown() override {
        // Tests may end with loops still running; the checks below show that stopping them
        // destroyed their frames exactly once.
        sequences().stopAll();
        EXPECT_EQ(sequences().runningCount(), 0u);
        EXPECT_EQ(Alive::count, 0);
        TimeControl::reset();
    }
};

// Alive lives in the coroutine frame across the wait, so it falls out of the count only when the
// frame finishes or is destroyed.
Sequence waitOnce(SequenceWait wait, int* hits) {
    Alive alive;
    co_await wait;
    ++*hits;
}

// Counts before it waits, so the value is 1 right after start() and grows by one per resume. It
// never ends by itself: it has to be stopped.
Sequence loopEachFrame(SequenceWait wait, int* runs) {
    Alive alive;
    for (;;) {
        ++*runs;
        co_await wait;
    }
}

// --- waits -------------------------------------------------------------------------------------

TEST_F(SequenceSchedulerTest, WaitsTakeExactlyTheirFrames) {
    // Expected frames are the wait divided by the time one frame adds, rounded up, and at least 1.
    // For 2.64 s that is 2.64 * 60 = 158.4, so 159; at double speed a scaled second passes in 30
    // frames while a real one still takes 60. Zero and negative waits take one frame, even with
    // time frozen.
    struct Row {
        const char* label;
        WaitKind kind;
        float seconds;
        float timeScale;
        int framesBefore; // frames run before the start: a wait counts from its own start
        int frames;       // frames after the start until it resumes
    };
    // The 0.1 s and 0.3 s rows sit on a frame boundary: 0.1f is slightly more than 6/60, and that
    // rounding error must not cost a seventh frame.
    const Row rows[] = {
        {"real 2.64 s", WaitKind::Realtime, 2.64f, 1, 0, 159},
        {"scaled 2.64 s", WaitKind::Scaled, 2.64f, 1, 0, 159},
        {"scaled 2.64 s, started later", WaitKind::Scaled, 2.64f, 1, 37, 159},
        {"real 0.1 s", WaitKind::Realtime, 0.1f, 1, 0, 6},
        {"scaled 0.3 s", WaitKind::Scaled, 0.3f, 1, 5, 18},
        {"scaled 1 s", WaitKind::Scaled, 1.0f, 1, 0, 60},
        {"scaled 1 s at double speed", WaitKind::Scaled, 1.0f, 2, 0, 30},
        {"real 1 s at double speed", WaitKind::Realtime, 1.0f, 2, 0, 60},
        {"real 1 s while frozen", WaitKind::Realtime, 1.0f, 0, 0, 60},
        {"scaled 0 s", WaitKind::Scaled, 0.0f, 1, 0, 1},
        {"scaled 0 s while frozen", WaitKind::Scaled, 0.0f, 0, 0, 1},
        {"negative", WaitKind::Realtime, -3.0f, 1, 0, 1},
        {"next frame", WaitKind::NextFrame, 0.0f, 1, 3, 1},
    };
    for (const Row& row : rows) {
        TimeControl::reset();
        // Set after the reset and before the start, so that the frames run beforehand pass at the
        // row's speed too.
        Time::setTimeScale(row.timeScale);
        for (int i = 0; i < row.framesBefore; ++i) {
            frame();
        }
        SequenceWait wait = row.kind == WaitKind::Scaled     ? waitForSeconds(row.seconds)
                            : row.kind == WaitKind::Realtime ? waitForSecondsRealtime(row.seconds)
                                                             : nextFrame();
        int hits = 0;
        ASSERT_NE(sequences().start(waitOnce(wait, &hits), nullptr, row.label), 0u) << row.label;
        int frames = 0;
        // The cap turns a wait that never ends into a failed comparison instead of a test that
        // hangs.
        while (hits == 0 && frames < 1000) {
            frame();
            ++frames;
        }
        EXPECT_EQ(frames, row.frames) << row.label;
        EXPECT_EQ(sequences().runningCount(), 0u) << row.label;
    }
}

TEST_F(SequenceSchedulerTest, ScaledWaitFreezesAtTimeScaleZeroWhileRealTimeGoesOn) {
    int scaledHits = 0;
    int realHits = 0;
    sequences().start(waitOnce(waitForSeconds(1), &scaledHits), nullptr, "scaled");
    // Half of the scaled second passes here, which leaves 30 frames of it for after the freeze.
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    sequences().start(waitOnce(waitForSecondsRealtime(1), &realHits), nullptr, "real");
    Time::setTimeScale(0);
    // Ten real seconds at scale zero: far more than the real wait needs, and none of it may count
    // towards the scaled one.
    for (int i = 0; i < 600; ++i) {
        frame();
    }
    EXPECT_EQ(realHits, 1);
    EXPECT_EQ(scaledHits, 0);
    Time::setTimeScale(1);
    // 30 frames before the freeze and 29 now make 59 of 60, so the wait must hold for exactly one
    // more.
    for (int i = 0; i < 29; ++i) {
        frame();
    }
    EXPECT_EQ(scaledHits, 0);
    frame();
    EXPECT_EQ(scaledHits, 1);
}

TEST_F(SequenceSchedulerTest, ResumesAtMostOncePerCall) {
    // These waits are due again as soon as they are made, so a pass that rescanned its list until
    // nothing was due would never finish.
    const SequenceWait waits[] = {nextFrame(), waitForSeconds(0), waitForSecondsRealtime(0)};
    for (const SequenceWait& wait : waits) {
        int runs = 0;
        SequenceId id = sequences().start(loopEachFrame(wait, &runs), nullptr, "loop");
        EXPECT_EQ(runs, 1);
        // No time passes between these calls: each still resumes it exactly once.
        for (int call = 1; call <= 3; ++call) {
            sequences().resumeDue();
            EXPECT_EQ(runs, 1 + call);
        }
        // The loop writes to this round's counter, so it must be gone before that counter goes out
        // of scope and the next round makes its passes.
        sequences().stop(id);
    }
}

// Calls start() from inside a pass, while the scheduler is going through its sequences, so the
// list of sequences grows during the walk.
Sequence startsAnother(int* innerRuns) {
    co_await nextFrame();
    sequences().start(loopEachFrame(nextFrame(), innerRuns), nullptr, "inner");
}

TEST_F(SequenceSchedulerTest, SequenceStartedDuringAPassRunsAtOnceThenWaitsForTheNextCall) {
    int innerRuns = 0;
    sequences().start(startsAnother(&innerRuns), nullptr, "outer");
    frame();
    // The one run comes from start() itself; the pass that is under way must not resume the
    // newcomer a second time.
    EXPECT_EQ(innerRuns, 1);
    frame();
    EXPECT_EQ(innerRuns, 2);
}

// The name is taken by value so that it lives in the coroutine frame; a reference to the caller's
// temporary would dangle after the first suspension.
Sequence logAfter(SequenceWait wait, std::string name, Events* events) {
    co_await wait;
    events->push_back(name);
}

TEST_F(SequenceSchedulerTest, DueSequencesResumeInStartOrderWhateverTheyWaitOn) {
    Events events;
    // A real-time wait of one frame's length, so that all three kinds of wait come due in the same
    // pass and only the start order can decide.
    SequenceWait waitOnFrame = waitForSecondsRealtime(static_cast<float>(kFrameSeconds));
    sequences().start(logAfter(waitOnFrame, "real", &events), nullptr, "a");
    sequences().start(logAfter(nextFrame(), "next", &events), nullptr, "b");
    sequences().start(logAfter(waitForSeconds(0), "scaled", &events), nullptr, "c");
    sequences().start(logAfter(nextFrame(), "next2", &events), nullptr, "d");
    frame();
    EXPECT_EQ(events, (Events{"real", "next", "scaled", "next2"}));
}

// --- children ----------------------------------------------------------------------------------

Sequence grandchild(Events* events) {
    Alive alive;
    events->push_back("g0");
    co_await nextFrame();
    events->push_back("g1");
}

// Finishes without ever suspending, which covers a child that is already done when control returns
// to its parent.
Sequence instantChild(Events* events) {
    events->push_back("i");
    co_return;
}

Sequence child(Events* events) {
    Alive alive;
    events->push_back("c0");
    co_await grandchild(events);
    events->push_back("c1");
    co_await instantChild(events);
    co_await nextFrame();
    events->push_back("c2");
}

Sequence parent(Events* events) {
    Alive alive;
    events->push_back("p0");
    co_await child(events);
    events->push_back("p1");
    co_await waitForSeconds(0.5f); // counted from here, not from the start
    events->push_back("p2");
}

// Frame 1 ends the grandchild, and the child goes on through "c1" and "i" to its own wait. Frame 2
// ends the child, and the parent reaches "p1" in that same pass. The half second starts there: 29
// frames are too few, the 30th gives "p2".
TEST_F(SequenceSchedulerTest, ChildrenRunAtOnceAndTheParentGoesOnInTheSamePass) {
    Events events;
    SequenceId id = sequences().start(parent(&events), nullptr, "parent");
    EXPECT_EQ(events, (Events{"p0", "c0", "g0"}));
    EXPECT_EQ(Alive::count, 3);
    frame();
    EXPECT_EQ(events, (Events{"p0", "c0", "g0", "g1", "c1", "i"}));
    frame();
    EXPECT_EQ(events.back(), "p1");
    // Only the parent's frame is left; those of finished children are freed at once and not held
    // until the whole chain ends.
    EXPECT_EQ(Alive::count, 1);
    for (int i = 0; i < 29; ++i) {
        frame();
    }
    EXPECT_EQ(events.back(), "p1");
    frame();
    EXPECT_EQ(events.back(), "p2");
    EXPECT_FALSE(sequences().isRunning(id));
}

// The inner sequence is held in a local, so each frame owns the next one down. Its body starts
// only when it is awaited, so the chain is built one level at a time as it runs.
Sequence nested(int depth, int* leafRuns) {
    Alive alive;
    Sequence inner = depth > 0 ? nested(depth - 1, leafRuns) : loopEachFrame(nextFrame(), leafRuns);
    co_await inner;
}

TEST_F(SequenceSchedulerTest, DeepChildChainKeepsTheStackFlatAndStopsWithoutLeaks) {
    int leafRuns = 0;
    SequenceId id = sequences().start(nested(10000, &leafRuns), nullptr, "deep");
    // Depths 10000 down to 0 give 10001 nested frames, and the loop at the bottom adds one. Plain
    // recursion on resume or destruction would use stack for each of them.
    EXPECT_EQ(Alive::count, 10002);
    frame();
    EXPECT_EQ(leafRuns, 2);
    sequences().stop(id);
    EXPECT_EQ(Alive::count, 0);
}

// --- stopping ----------------------------------------------------------------------------------

TEST_F(SequenceSchedulerTest, StopByHandleNameOwnerOrAll) {
    // Each row stops some of four running loops; kept follows their start order and says which
    // must survive.
    struct Row {
        const char* label;
        void (*stopSome)(const std::vector<SequenceId>& ids, const int* ownerA);
        std::vector<bool> kept;
    };
    // Owners are told apart by address, so the equal values don't matter. They are static so that
    // lambdas without captures, which convert to function pointers, can name them.
    static const int ownerA = 0;
    static const int ownerB = 0;
    const Row rows[] = {
        {"by handle",
         [](const std::vector<SequenceId>& ids, const int*) { sequences().stop(ids[1]); },
         {true, false, true, true}},
        {"by name",
         [](const std::vector<SequenceId>&, const int* a) { sequences().stopByName(a, "x"); },
         {false, false, true, true}},
        {"by owner",
         [](const std::vector<SequenceId>&, const int* a) { sequences().stopOwner(a); },
         {false, false, false, true}},
        {"all",
         [](const std::vector<SequenceId>&, const int*) { sequences().stopAll(); },
         {false, false, false, false}},
        {"unknown",
         [](const std::vector<SequenceId>&, const int*) {
             sequences().stop(0);
             sequences().stopByName(&ownerB, "nope");
             sequences().stopOwner(nullptr);
         },
         {true, true, true, true}},
    };
    for (const Row& row : rows) {
        std::vector<int> runs(4, 0);
        std::vector<SequenceId> ids = {
            sequences().start(loopEachFrame(nextFrame(), &runs[0]), &ownerA, "x"),
            sequences().start(loopEachFrame(nextFrame(), &runs[1]), &ownerA, "x"),
            sequences().start(loopEachFrame(nextFrame(), &runs[2]), &ownerA, "y"),
            sequences().start(loopEachFrame(nextFrame(), &runs[3]), &ownerB, "x"),
        };
        // The fourth loop shares the name "x" but has the other owner, so stopping by name must
        // match both.
        row.stopSome(ids, &ownerA);
        frame();
        std::size_t keptCount = 0;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(sequences().isRunning(ids[i]), row.kept[i]) << row.label << " #" << i;
            // Survivors have their run at start plus one for the frame; stopped ones stay at 1.
            EXPECT_EQ(runs[i], row.kept[i] ? 2 : 1) << row.label << " #" << i;
            keptCount += row.kept[i] ? 1 : 0;
        }
        EXPECT_EQ(sequences().runningCount(), keptCount) << row.label;
        EXPECT_EQ(Alive::count, static_cast<int>(keptCount)) << row.label;
        sequences().stopAll();
    }
}

struct SelfStopProbe {
    SequenceId seenId = 0;
    bool runningAfterStop = true;
    int afterStop = 0;
    int afterSuspension = 0;
};

// A running coroutine's frame can't be destroyed under it, so the id stops counting as running at
// once while the code goes on to its next co_await.
Sequence stopsItself(SelfStopProbe* probe) {
    Alive alive;
    co_await nextFrame();
    probe->seenId = sequences().current();
    sequences().stop(sequences().current());
    probe->runningAfterStop = sequences().isRunning(probe->seenId);
    ++probe->afterStop; // the stop takes effect at the next suspension
    co_await nextFrame();
    ++probe->afterSuspension;
}

TEST_F(SequenceSchedulerTest, SelfStopTakesEffectAtTheNextSuspension) {
    SelfStopProbe probe;
    SequenceId id = sequences().start(stopsItself(&probe), nullptr, "self");
    // Outside a pass no sequence is current, even though one is waiting.
    EXPECT_EQ(sequences().current(), 0u);
    frame();
    EXPECT_EQ(probe.seenId, id);
    EXPECT_FALSE(probe.runningAfterStop);
    EXPECT_EQ(probe.afterStop, 1);
    EXPECT_EQ(Alive::count, 0);
    frame();
    EXPECT_EQ(probe.afterSuspension, 0);
}

// Stops through the owner while still inside start(), before the caller has received an id;
// start() then returns 0.
Sequence stopsOwnOwnerAtOnce(const int* owner) {
    Alive alive;
    sequences().stopOwner(owner);
    co_await nextFrame();
}

TEST_F(SequenceSchedulerTest, SequenceStoppingItselfBeforeItsFirstWaitIsNotKept) {
    static const int owner = 0;
    EXPECT_EQ(sequences().start(stopsOwnOwnerAtOnce(&owner), &owner, "s"), 0u);
    EXPECT_EQ(Alive::count, 0);
}

// Takes a pointer to the id because the victim is started later; it is read only on the next
// frame, when it has been filled in.
Sequence stopsOtherNextFrame(const SequenceId* victim, int* runs) {
    co_await nextFrame();
    ++*runs;
    sequences().stop(*victim);
}

TEST_F(SequenceSchedulerTest, StoppingOneThatIsDueLaterInTheSamePassKeepsItFromRunning) {
    SequenceId victim = 0;
    int killerRuns = 0;
    std::vector<int> runs(2, 0);
    // The killer must be started first: resuming follows start order, so the victim is still ahead
    // in the pass when it is stopped.
    sequences().start(stopsOtherNextFrame(&victim, &killerRuns), nullptr, "killer");
    victim = sequences().start(loopEachFrame(nextFrame(), &runs[0]), nullptr, "victim");
    sequences().start(loopEachFrame(nextFrame(), &runs[1]), nullptr, "bystander");
    frame();
    EXPECT_EQ(killerRuns, 1);
    EXPECT_EQ(runs[0], 1); // only its run at start
    EXPECT_EQ(runs[1], 2);
    EXPECT_FALSE(sequences().isRunning(victim));
}

TEST_F(SequenceSchedulerTest, StoppingAParentWaitingOnItsChildFreesTheWholeChain) {
    Events events;
    SequenceId id = sequences().start(parent(&events), nullptr, "parent");
    EXPECT_EQ(Alive::count, 3);
    sequences().stop(id);
    EXPECT_EQ(Alive::count, 0);
    frame();
    // No "g1" appears: the grandchild was due on this frame but went with its parent.
    EXPECT_EQ(events, (Events{"p0", "c0", "g0"}));
}

// --- failures ----------------------------------------------------------------------------------

Sequence throwsAfterAFrame(std::string what) {
    Alive alive;
    co_await nextFrame();
    throw std::runtime_error(what);
}

// The co_return is never reached, but it makes this a coroutine; without it the throw would leave
// the call itself instead of happening inside start(). An int isn't a std::exception, so the log
// has no message to quote.
Sequence throwsAtOnce() {
    Alive alive;
    throw 42;
    co_return;
}

// The child's exception comes out of the co_await here and ends this sequence too, so the failure
// is logged once, under the outer name.
Sequence throwsInChild() {
    Alive alive;
    co_await throwsAfterAFrame("child broke");
    co_await nextFrame();
}

TEST_F(SequenceSchedulerTest, ExceptionIsLoggedOnceAndTheOthersGoOn) {
    LogCapture log;
    std::vector<int> runs(2, 0);
    sequences().start(loopEachFrame(nextFrame(), &runs[0]), nullptr, "before");
    SequenceId boom = sequences().start(throwsAfterAFrame("bad thing"), nullptr, "boom");
    SequenceId nested = sequences().start(throwsInChild(), nullptr, "outer");
    sequences().start(loopEachFrame(nextFrame(), &runs[1]), nullptr, "after");
    EXPECT_EQ(sequences().start(throwsAtOnce(), nullptr, "early"), 0u);
    EXPECT_TRUE(log.contains("\"early\" failed: unknown exception"));
    frame();
    frame();
    EXPECT_EQ(log.count("sequence " + std::to_string(boom) + " \"boom\" failed: bad thing"), 1);
    EXPECT_EQ(log.count("sequence " + std::to_string(nested) + " \"outer\" failed: child broke"),
              1);
    // One line each for "early", "boom" and "outer"; the second frame adds none, as failed
    // sequences are gone.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(runs, (std::vector<int>{3, 3}));
    EXPECT_EQ(sequences().runningCount(), 2u);
    EXPECT_EQ(Alive::count, 2);
}

// --- scale and lifetime ------------------------------------------------------------------------

TEST_F(SequenceSchedulerTest, TenThousandSequencesStartAndStopCleanly) {
    constexpr int kCount = 10000;
    static const int owners[2] = {0, 0};
    std::vector<int> runs(kCount, 0);
    // The counters are not cleared between rounds, so the totals below are three times one round's
    // runs.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kCount; ++i) {
            SequenceWait wait = i % 3 == 0   ? nextFrame()
                                : i % 3 == 1 ? waitForSeconds(static_cast<float>(i % 7) * 0.01f)
                                             : waitForSecondsRealtime(1000);
            sequences().start(loopEachFrame(wait, &runs[i]), &owners[i % 2], "many");
        }
        ASSERT_EQ(sequences().runningCount(), static_cast<std::size_t>(kCount));
        frame();
        sequences().stopOwner(&owners[0]);
        // Even indexes belong to owner 0, so exactly half of the frames go, whatever they were
        // waiting on.
        EXPECT_EQ(Alive::count, kCount / 2);
        frame();
        sequences().stopAll();
        EXPECT_EQ(Alive::count, 0);
    }
    EXPECT_EQ(runs[0], 3 * 2); // next frame, owner 0: start + one frame, each round
    EXPECT_EQ(runs[3], 3 * 3); // next frame, owner 1: start + two frames
    EXPECT_EQ(runs[2], 3 * 1); // the long real-time wait never came due
}

TEST_F(SequenceSchedulerTest, ShutDownRefusesStartsAndTheSchedulerFreesWhatItHolds) {
    int runs = 0;
    {
        // A scheduler of its own, since shutting down the shared one would affect later tests. The
        // inner scope destroys it before the final count.
        SequenceScheduler local;
        EXPECT_NE(local.start(loopEachFrame(nextFrame(), &runs), nullptr, "kept"), 0u);
        local.shutDown();
        EXPECT_EQ(local.start(loopEachFrame(nextFrame(), &runs), nullptr, "refused"), 0u);
        EXPECT_EQ(local.start(Sequence(), nullptr, "empty"), 0u);
        // Shutting down only bars new starts: the first sequence is still held, and the refused
        // one was freed without running its body.
        EXPECT_EQ(local.runningCount(), 1u);
        EXPECT_EQ(Alive::count, 1);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Alive::count, 0);
}

} // namespace
} // namespace jobsite
