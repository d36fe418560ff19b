#pragma once
// The one place that decides the order of a frame. Back ends plug in through FrameSystems, so
// the same loop runs in a window, headless, and in tests.
#include <functional>
#include <vector>

namespace jobsite {

class Behaviour;
class Scene;

struct FrameSystems {
    std::function<void()> pollInput;             // window events, then key and axis edges
    std::function<void()> deliverEvents;         // UI events, ad-service events, script commands
    std::function<void(Scene&, float)> simulate; // one physics step of a scene, with triggers
    // After the steps: how far (0..1) into the next step this frame is drawn.
    std::function<void(Scene&, float)> interpolate;
    std::function<void()> draw;
    std::function<void()> afterFrame; // e.g. audio listener, frame pacing
};

class FrameLoop {
public:
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

    explicit FrameLoop(FrameSystems systems = {});

    // One frame that lasted `realSeconds` (capped at 1/3 s before scaling).
    void frame(double realSeconds);
    // N frames of a fixed length; headless runs and tests.
    void frames(int count, double secondsEach);

    FrameSystems& systems() { return systems_; }
    long physicsStepCount() const { return physicsSteps_; }
    // Whether the last frame loaded a scene (and so drew it for the first time).
    bool loadedScene() const { return loadedScene_; }

private:
    void runStarts();
    void runFixedStep(float dt);
    void runUpdates();
    void runLateUpdates();
    void flushDestroyed();
    template <class F> void forEachLiveBehaviour(F&& f);

    FrameSystems systems_;
    double accumulator_ = 0; // scaled seconds not yet simulated
    long physicsSteps_ = 0;
    bool loadedScene_ = false;
    std::vector<Behaviour*> snapshot_;
};

} // namespace jobsite
