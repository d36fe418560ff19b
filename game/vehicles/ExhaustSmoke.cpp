/*
 * Follows a wheel drive's state and throttle each frame and sets an emitter's switch, rate and
 * colour from them. One smoothed load value blends both rate and colour, so they change together.
 */
#include "game/vehicles/ExhaustSmoke.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicles/WheelDrive.h"

#include <algorithm>
#include <cmath>

namespace jobsite::game {
namespace {

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

} // namespace

void ExhaustSmoke::describe(Describe& d) {
    d.field("drive", drive);
    d.field("emitter", emitter);
    d.field("idleRate", idleRate);
    d.field("fullRate", fullRate);
    d.field("idleColor", idleColor);
    d.field("fullColor", fullColor);
    d.field("response", response);
    d.field("load", load);
}

// References already set are kept; only empty ones are looked up.
void ExhaustSmoke::start() {
    if (!emitter) {
        emitter = Ref<ParticleEmitter>(object().getComponent<ParticleEmitter>());
    }
    if (!drive) {
        drive = Ref<WheelDrive>(object().getComponentInParent<WheelDrive>());
    }
}

void ExhaustSmoke::update() {
    ParticleEmitter* e = emitter.get();
    if (!e) {
        return;
    }
    // The drive is switched on exactly while its engine runs.
    const WheelDrive* d = drive.get();
    const bool running = d && d->enabled() && d->object().activeInHierarchy();
    // The absolute value makes reverse throttle smoke like forward. A stopped engine counts as
    // zero, so load sinks while nothing is emitted.
    const float throttle = running ? std::clamp(std::fabs(d->starSCar), 0.0f, 1.0f) : 0.0f;
    // The exponential share makes the pace independent of frame rate: at response 4 and 0.05 s,
    // load closes about 0.18 of the gap.
    load += (throttle - load) * (1 - std::exp(-response * Time::deltaTime()));
    e->emitting = running;
    e->rate = idleRate + (fullRate - idleRate) * load;
    e->startColor = mix(idleColor, fullColor, load);
}

} // namespace jobsite::game
