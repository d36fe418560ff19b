/*
 * Keeps the game's clocks in one shared Clock that Time reads and TimeControl advances. beginFrame
 * caps the real frame time, derives the scaled and unscaled deltas from it and adds both to
 * nanosecond counters. While the fixed-step flag is on, deltaTime answers with the fixed step
 * instead of the frame's delta.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace jobsite {
namespace {

struct Clock {
    float delta = 0;
    float unscaledDelta = 0;
    float fixedDelta = 0.02f;
    float scale = 1;
    int frames = 0;
    bool inFixed = false;
    // 64-bit nanoseconds: float seconds drift over long waits.
    int64_t scaledNs = 0;
    int64_t realNs = 0;
};

Clock& clock() {
    static Clock c;
    return c;
}

} // namespace

float Time::deltaTime() {
    return clock().inFixed ? clock().fixedDelta : clock().delta;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDelta;
}
float Time::time() {
    return static_cast<float>(static_cast<double>(clock().scaledNs) * 1e-9);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(static_cast<double>(clock().realNs) * 1e-9);
}
float Time::fixedDeltaTime() {
    return clock().fixedDelta;
}
void Time::setFixedDeltaTime(float seconds) {
    // Zero and negative steps are raised to 0.0001 s.
    clock().fixedDelta = std::max(seconds, 1e-4f);
}
float Time::timeScale() {
    return clock().scale;
}
void Time::setTimeScale(float scale) {
    // NaN would pass max() and stop the scaled clock's arithmetic from meaning anything.
    clock().scale = std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f;
}
int Time::frameCount() {
    return clock().frames;
}
bool Time::inFixedStep() {
    return clock().inFixed;
}

void TimeControl::beginFrame(double realSeconds) {
    Clock& c = clock();
    // clamp() passes NaN through, and a NaN frame would turn the nanosecond clocks to garbage.
    double capped = std::isnan(realSeconds)
                        ? 0.0
                        : std::clamp(realSeconds, 0.0, static_cast<double>(kMaxFrameSeconds));
    c.unscaledDelta = static_cast<float>(capped);
    // The scale is read here, so a setTimeScale call made during a frame changes deltaTime from
    // the next beginFrame on.
    c.delta = static_cast<float>(capped * c.scale);
    // The cast truncates, so adding 0.5 rounds to the nearest nanosecond: 1/60 s is stored as
    // 16666667, not 16666666. capped is never negative, so this holds for each frame.
    c.realNs += static_cast<int64_t>(capped * 1e9 + 0.5);
    c.scaledNs += static_cast<int64_t>(capped * c.scale * 1e9 + 0.5);
    ++c.frames;
}

void TimeControl::setInFixedStep(bool on) {
    clock().inFixed = on;
}
int64_t TimeControl::scaledNanos() {
    return clock().scaledNs;
}
int64_t TimeControl::realNanos() {
    return clock().realNs;
}
void TimeControl::reset() {
    // Also puts back a time scale of 1 and the 0.02 s fixed step.
    clock() = Clock{};
}

} // namespace jobsite
