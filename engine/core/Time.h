#pragma once
// Game time as behaviours read it. The frame loop is the only writer (through TimeControl).
#include <cstdint>

namespace jobsite {

class Time {
public:
    static float deltaTime();         // seconds; real frame time capped at 1/3 s, times timeScale
    static float unscaledDeltaTime(); // seconds; capped, not scaled
    static float time();              // scaled seconds since start-up
    static float realtimeSinceStartup(); // seconds
    static float fixedDeltaTime();       // seconds; 0.02 unless content changes it
    static void setFixedDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale); // clamped at 0; NaN or infinite reads as 0
    static int frameCount();
    static bool inFixedStep(); // true while fixedUpdate and the simulation step run
};

// Writer side, for the frame loop and tests.
class TimeControl {
public:
    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
    // Starts a frame that lasted `realSeconds` (a NaN counts as 0); advances the clocks.
    static void beginFrame(double realSeconds);
    static void setInFixedStep(bool on);
    // Nanosecond counters the sequence scheduler waits on.
    static int64_t scaledNanos();
    static int64_t realNanos();
    static void reset();
};

} // namespace jobsite
