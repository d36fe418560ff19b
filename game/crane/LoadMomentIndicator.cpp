/*
 * Turns the crane's pose into a load share and a warning level. The chart is loaded once in awake;
 * lateUpdate then measures load, radius, slew and boom, and feeds them with the outrigger state to
 * the chart. Capacity must be fresh before percentOf, and percent before levelOf, since each step
 * reads the field the previous one wrote. The final level alone decides whether the warning sound
 * runs.
 */
#include "game/crane/LoadMomentIndicator.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/crane/CraneController.h"
#include "game/crane/HookLoad.h"

#include <algorithm>
#include <cmath>

namespace jobsite::game {
namespace {

constexpr float kSetTolerance = 0.02f; // m a leg or beam may stop short of its end and count

// An unassigned part counts as not at its end, so one missing leg or beam makes the whole crane
// read as not set.
bool at(const Ref<Transform>& part, Vec3 end) {
    return part && glm::length(part->localPosition() - end) <= kSetTolerance;
}

float horizontal(Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

} // namespace

const EnumNames& enumNames(LoadMomentLevel) {
    static const EnumNames names{{"Green", 0}, {"Amber", 1}, {"Red", 2}};
    return names;
}

void LoadMomentIndicator::describe(Describe& d) {
    d.field("chart", chart);
    d.field("crane", crane);
    d.field("slewAxis", slewAxis);
    d.field("boomFoot", boomFoot);
    d.field("boomHead", boomHead);
    d.field("hookBody", hookBody);
    d.field("warningSound", warningSound);
    d.field("amberPercent", amberPercent);
    d.field("redPercent", redPercent);
    d.field("load", load);
    d.field("radius", radius);
    d.field("boomLength", boomLength);
    d.field("boomAngle", boomAngle);
    d.field("slew", slew);
    d.field("sector", sector);
    d.field("capacity", capacity);
    d.field("percent", percent);
    d.field("outriggersSet", outriggersSet);
    d.field("level", level);
}

void LoadMomentIndicator::awake() {
    std::string error;
    if (!LoadChart::load(chart, chart_, error)) {
        // No chart rates nothing: every load reads red, which is the safe advice.
        logLine(object().path() + "#LoadMomentIndicator.chart: " + error);
    }
}

// The load is tested first, so an empty hook reads 0 even where nothing is rated; 4500 kg against
// 5000 kg gives 90.
float LoadMomentIndicator::percentOf(float kg, float cap) {
    if (kg <= 0) {
        return 0;
    }
    if (cap <= 0) {
        return kMaxPercent;
    }
    return std::min(kMaxPercent, 100 * kg / cap);
}

// Both thresholds are inclusive: with the defaults 90 is already amber and 100 red. Red is tested
// first, so it wins if the two overlap.
LoadMomentLevel LoadMomentIndicator::levelOf(float pct) const {
    if (pct >= redPercent) {
        return LoadMomentLevel::Red;
    }
    return pct >= amberPercent ? LoadMomentLevel::Amber : LoadMomentLevel::Green;
}

bool LoadMomentIndicator::outriggersFullySet(const CraneController& c) {
    return at(c.rackFL, c.uPRackFL) && at(c.rackFR, c.uPRackFR) && at(c.rackBL, c.uPRackBL) &&
           at(c.rackBR, c.uPRackBR) && at(c.supportFL, c.forSupportFL) &&
           at(c.supportFR, c.forSupportFR) && at(c.supportBL, c.forSupportBL) &&
           at(c.supportBR, c.forSupportBR);
}

float LoadMomentIndicator::hookLoad(RigidBody& hook) {
    // A parked block rests on the deck: nothing hangs from the boom.
    return hook.isKinematic() ? 0 : hook.mass() + HookLoad::of(hook).hangingMass();
}

void LoadMomentIndicator::lateUpdate() {
    load = hookBody ? hookLoad(*hookBody) : 0;
    // With a reference missing, radius keeps its last value, whereas load falls to 0 without a
    // hook body.
    if (slewAxis && hookBody) {
        radius = horizontal(hookBody->transform().position() - slewAxis->position());
    }
    if (slewAxis) {
        // With x as the first argument of atan2, a boom along local +z reads 0 degrees and one
        // along +x reads 90.
        const Vec3 boomWay = slewAxis->localRotation() * Vec3(0, 0, 1);
        slew = glm::degrees(std::atan2(boomWay.x, boomWay.z));
    }
    if (boomFoot && boomHead) {
        const Vec3 boom = boomHead->position() - boomFoot->position();
        boomLength = glm::length(boom);
        // A head 6 m above and 8 m out from the foot gives a 10 m boom at about 37 degrees.
        boomAngle = glm::degrees(std::atan2(boom.y, horizontal(boom)));
    }
    outriggersSet = crane && outriggersFullySet(*crane);
    capacity = chart_.capacity(radius, boomLength, outriggersSet, slew);
    sector = chart_.sectorName(outriggersSet, slew);
    percent = percentOf(load, capacity);
    level = levelOf(percent);

    if (warningSound) {
        const bool wanted = level == LoadMomentLevel::Red;
        // Acts only when the wanted and actual states differ, so play() is not called again while
        // the tone sounds.
        if (wanted && !warningSound->isPlaying()) {
            warningSound->play();
        } else if (!wanted && warningSound->isPlaying()) {
            warningSound->stop();
        }
    }
}

} // namespace jobsite::game
