#include "engine/runtime/FrameLoop.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/InputReplay.h"
#include "engine/runtime/QuitSignals.h"
#include "engine/scene/HookCall.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "engine/store/Settings.h"

#include <vector>

namespace jobsite {
namespace {

void startIfNeeded(Behaviour& b) {
    if (!b.started()) {
        b.markStarted();
        callHook(b, "start", [&] { b.start(); });
    }
}

} // namespace

// A snapshot per phase: a hook may add behaviours, which then join from the next phase on. The
// buffer is the loop's own, so a phase costs no allocation once it has grown.
template <class F> void FrameLoop::forEachLiveBehaviour(F&& f) {
    snapshot_.clear();
    for (Scene* scene : SceneManager::loaded()) {
        const auto& list = scene->liveBehaviours();
        snapshot_.insert(snapshot_.end(), list.begin(), list.end());
    }
    for (Behaviour* b : snapshot_) {
        if (b->enabled() && b->object().activeInHierarchy() && !b->destroyRequested()) {
            f(*b);
        }
    }
}

FrameLoop::FrameLoop(FrameSystems systems)
    : systems_(std::move(systems)) {}

void FrameLoop::frame(double realSeconds) {
    if (QuitSignals::received()) {
        Application::quit(); // every loop that plays until quit ends after this frame
    }
    // A replay brings its own frame lengths.
    realSeconds = InputReplay::frameSeconds(realSeconds);
    TimeControl::beginFrame(realSeconds);
    if (systems_.pollInput) {
        systems_.pollInput();
    }
    if (systems_.deliverEvents) {
        systems_.deliverEvents();
    }
    loadedScene_ = SceneManager::applyPendingLoad();
    runStarts();
    // Taken after the starts, since a level's start begins its capture or playback in its load
    // frame: that frame takes exactly one physics step, so neither the scene before's leftover
    // time nor the load frame's own length (a window's varies) moves the run; the captured
    // frames then step alike. Stopped time steps none, as ever.
    if (InputReplay::takeClockRestart()) {
        accumulator_ = Time::timeScale() > 0 ? Time::fixedDeltaTime() : 0;
    } else {
        accumulator_ += Time::deltaTime();
    }
    float fixed = Time::fixedDeltaTime();
    int steps = 0;
    while (accumulator_ + 1e-9 >= fixed && steps < kMaxPhysicsStepsPerFrame) {
        runFixedStep(fixed);
        accumulator_ -= fixed;
        ++steps;
    }
    if (steps == kMaxPhysicsStepsPerFrame) {
        accumulator_ = 0; // a long stall: drop the backlog rather than spiral
    }
    // Steps and frames do not line up (50 Hz and 60 Hz): drawing each body between its last
    // two steps, by the time left over, keeps it from standing still one frame in six.
    if (systems_.interpolate && fixed > 0) {
        float alpha = float(accumulator_ / fixed);
        for (Scene* scene : SceneManager::loaded()) {
            systems_.interpolate(*scene, alpha);
        }
    }

    runUpdates();
    sequences().resumeDue();
    runLateUpdates();
    if (systems_.draw) {
        systems_.draw();
    }
    flushDestroyed();
    if (systems_.afterFrame) {
        systems_.afterFrame();
    }
    Settings::flush();
    InputReplay::afterFrame();
}

void FrameLoop::frames(int count, double secondsEach) {
    for (int i = 0; i < count && !QuitSignals::received(); ++i) {
        frame(secondsEach);
    }
}

// A start may switch content on (the play scene its level group); what it woke starts in the
// same step, as it would have had it been on already. A few rounds at most, so content that
// spawns more in every start still joins the next frame.
void FrameLoop::runStarts() {
    constexpr int kRounds = 4;
    bool startedAny = true;
    for (int round = 0; round < kRounds && startedAny; ++round) {
        startedAny = false;
        forEachLiveBehaviour([&](Behaviour& b) {
            startedAny = startedAny || !b.started();
            startIfNeeded(b);
        });
    }
}

void FrameLoop::runFixedStep(float dt) {
    TimeControl::setInFixedStep(true);
    forEachLiveBehaviour([](Behaviour& b) {
        if ((b.hooks() & kHookFixedUpdate) && b.started()) {
            callHook(b, "fixedUpdate", [&] { b.fixedUpdate(); });
        }
    });
    if (systems_.simulate) {
        for (Scene* scene : SceneManager::loaded()) {
            systems_.simulate(*scene, dt);
        }
    }
    TimeControl::setInFixedStep(false);
    ++physicsSteps_;
}

void FrameLoop::runUpdates() {
    forEachLiveBehaviour([](Behaviour& b) {
        if (b.hooks() & kHookUpdate) {
            startIfNeeded(b);
            callHook(b, "update", [&] { b.update(); });
        }
    });
}

void FrameLoop::runLateUpdates() {
    forEachLiveBehaviour([](Behaviour& b) {
        if ((b.hooks() & kHookLateUpdate) && b.started()) {
            callHook(b, "lateUpdate", [&] { b.lateUpdate(); });
        }
    });
}

void FrameLoop::flushDestroyed() {
    for (Scene* scene : SceneManager::loaded()) {
        scene->flushDestroyed();
    }
}

} // namespace jobsite
