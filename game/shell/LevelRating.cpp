/*
 * Times a level run, collects its care faults and turns both into stars and finish-panel text.
 * start() gathers what to watch and the starting values of counters owned elsewhere. fixedUpdate()
 * looks for falling cargo while update() runs the clock and polls the other faults; both report
 * through note(), which keeps each kind once in order_. finishRun() sets finished_, which stops
 * both loops, and packs the result. show() only writes a finished run to the panel, so it needs
 * the best time as it was before this run was stored.
 */
#include "game/shell/LevelRating.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIText.h"
#include "game/crane/LoadMomentIndicator.h"
#include "game/shell/kargosistem.h"
#include "game/town/TrafficSystem.h"
#include "game/vehicles/MachineRecovery.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace jobsite::game {

Ref<LevelRating> LevelRating::Instance;

namespace {

// The same four tags the delivery trigger accepts: three counted by tag, and "Cargo" for crane
// loads.
bool isCargo(const SceneObject& o) {
    return o.compareTag("kargo") || o.compareTag("kargo2") || o.compareTag("kargo3") ||
           o.compareTag("Cargo");
}

const char* const kStar = "\u2605";
const char* const kNoStar = "\u2606";

} // namespace

std::string describeFault(CareFault fault) {
    switch (fault) {
    case CareFault::CargoDropped:
        return "a load fell";
    case CareFault::LiftInRed:
        return "a lift went into the red";
    case CareFault::MachineRecovered:
        return "a machine was recovered";
    case CareFault::RedLightRun:
        return "a red light was run";
    }
    return "care";
}

// With a par of 60, 60.0 s keeps three stars, 60.1 to 120.0 s leaves two and 120.1 s leaves one.
// Faults cost one star together, however many there are; over twice par with a fault comes to 0,
// which the last line lifts to 1.
int starsFor(double seconds, float parSeconds, const std::vector<CareFault>& faults) {
    int stars = 3;
    if (parSeconds > 0 && seconds > parSeconds) {
        stars -= seconds > 2.0 * parSeconds ? 2 : 1;
    }
    if (!faults.empty()) {
        stars -= 1;
    }
    return std::max(stars, 1);
}

int tenthsOf(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, also ends here and never
    // reaches the conversion to int.
    if (!(seconds > 0)) {
        return 1;
    }
    // 83.44 s becomes 834, and 0.04 s rounds to 0 and is raised to 1. The upper limit is tested
    // while the value is still a double, since converting one too large for an int is undefined.
    const double tenths = std::round(seconds * 10);
    return tenths >= double(INT_MAX) ? INT_MAX : std::max(1, int(tenths));
}

std::string starRow(int stars) {
    std::string row;
    for (int i = 1; i <= 3; ++i) {
        row += i <= stars ? kStar : kNoStar;
    }
    return row;
}

std::string formatTenths(int tenths) {
    tenths = std::max(tenths, 0);
    char buf[32];
    // 6005 tenths gives 10 minutes, 600 % 60 = 0 seconds and 5 tenths: "10:00.5". Minutes are not
    // carried into hours, so 36000 reads "60:00.0".
    std::snprintf(buf, sizeof buf, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return buf;
}

void LevelRating::describe(Describe& d) {
    d.field("parSeconds", parSeconds);
    d.field("watchDrops", watchDrops);
    d.field("dropSpeed", dropSpeed);
    d.field("starsText", starsText);
    d.field("timeText", timeText);
    d.field("noteText", noteText);
    d.field("seconds", seconds);
    d.field("drops", drops);
    d.field("redLifts", redLifts);
    d.field("recoveries", recoveries);
    d.field("redLights", redLights);
}

void LevelRating::start() {
    if (!Instance) {
        Instance = this;
    }
    // The level's group is the top of this object's tree: its cargo and machines are in it.
    Transform* top = &transform();
    while (top->parent()) {
        top = top->parent();
    }
    // The list is filled once, here; cargo added to the level later is not watched.
    if (watchDrops) {
        for (RigidBody* body : top->object().getComponentsInChildren<RigidBody>()) {
            if (isCargo(body->object())) {
                watched_.push_back({Ref<RigidBody>(body), false});
            }
        }
    }
    for (LoadMomentIndicator* lmi : top->object().getComponentsInChildren<LoadMomentIndicator>()) {
        indicators_.push_back(Ref<LoadMomentIndicator>(lmi));
    }
    // The counter may already stand above zero, so its value now is the baseline and only later
    // increases are charged to this run. The red light counter below is treated the same way.
    if (MachineRecovery* r = findFirst<MachineRecovery>()) {
        recovery_ = Ref<MachineRecovery>(r);
        recoveriesAtStart_ = r->recoveries;
    }
    if (TrafficSystem* t = findFirst<TrafficSystem>()) {
        traffic_ = Ref<TrafficSystem>(t);
        redLightsAtStart_ = t->redLightsRun;
        for (kargosistem* zone : top->object().getComponentsInChildren<kargosistem>()) {
            if (const auto* box = zone->object().getComponent<BoxCollider>()) {
                const Transform& z = zone->transform();
                // Half the box's size in world units. The radius passed on is the half diagonal on
                // the ground, so the circle covers the box's corners whichever way it is turned: 6
                // by 8 gives halves of 3 and 4 and a radius of 5.
                const Vec3 half = box->size() * z.lossyScale() * 0.5f;
                t->keepClear(z.transformPoint(box->center()),
                             std::sqrt(half.x * half.x + half.z * half.z));
            }
        }
    }
}

void LevelRating::fixedUpdate() {
    if (finished_) {
        return;
    }
    for (Watched& w : watched_) {
        const RigidBody* body = w.body.get();
        // A load on the hook goes down with the rope, however fast: only a free one falls.
        if (w.fell || !body || body->object().getComponent<FixedJoint>()) {
            continue;
        }
        // Downward speed is negative: at a dropSpeed of 4, -4.5 counts and exactly -4 does not.
        // The fell flag stays set, so one load adds to drops once, however often it falls.
        if (body->velocity().y < -dropSpeed) {
            w.fell = true;
            ++drops;
            note(CareFault::CargoDropped);
        }
    }
}

void LevelRating::update() {
    if (finished_) {
        return;
    }
    clock_ += Time::deltaTime();
    seconds = float(clock_);
    // One flag for all indicators: a lift counts when the flag turns from false to true, so a long
    // spell in the red, or a second indicator joining it, adds nothing. Red without a load on is
    // ignored.
    bool red = false;
    for (const Ref<LoadMomentIndicator>& i : indicators_) {
        const LoadMomentIndicator* lmi = i.get();
        red = red || (lmi && lmi->level == LoadMomentLevel::Red && lmi->load > 0);
    }
    if (red && !wasRed_) {
        ++redLifts;
        note(CareFault::LiftInRed);
    }
    wasRed_ = red;
    // From the first recovery on, this runs every frame; the difference is worked out afresh, not
    // added up, and note() ignores the repeats.
    if (const MachineRecovery* r = recovery_.get(); r && r->recoveries > recoveriesAtStart_) {
        recoveries = r->recoveries - recoveriesAtStart_;
        note(CareFault::MachineRecovered);
    }
    if (const TrafficSystem* t = traffic_.get(); t && t->redLightsRun > redLightsAtStart_) {
        redLights = t->redLightsRun - redLightsAtStart_;
        note(CareFault::RedLightRun);
    }
}

void LevelRating::note(CareFault fault) {
    if (std::find(order_.begin(), order_.end(), fault) == order_.end()) {
        order_.push_back(fault);
    }
}

std::vector<CareFault> LevelRating::faults() const {
    return order_;
}

LevelRun LevelRating::finishRun() {
    finished_ = true;
    // Rated on the time as shown and stored, so a run that reads as par is inside it.
    const int tenths = tenthsOf(clock_);
    // Dividing by 10.0 keeps the fraction that integer division would drop. With a par of 60, a
    // clock of 60.04 s gives 600 tenths, so it is rated as 60.0 and keeps its three stars.
    return {starsFor(tenths / 10.0, parSeconds, order_), tenths, order_};
}

void LevelRating::show(const LevelRun& run, int best) {
    if (UIText* stars = starsText.get()) {
        stars->text = starRow(run.stars);
    }
    // An equal time is not a new best. A first run counts as one here, so its own time is shown as
    // the best, but the praise further down also asks for an earlier best to have been beaten.
    const bool newBest = best <= 0 || run.tenths < best;
    if (UIText* time = timeText.get()) {
        time->text = "Time " + formatTenths(run.tenths) + "   Best " +
                     formatTenths(newBest ? run.tenths : best);
    }
    if (UIText* line = noteText.get()) {
        std::vector<std::string> lost;
        // The test of starsFor() in tenths, so the reason appears exactly when time cost a star:
        // at a par of 60, from 601 on. Going over twice par costs two stars but still gives one
        // entry.
        if (parSeconds > 0 && double(run.tenths) > double(parSeconds) * 10) {
            lost.push_back("over par " + formatTenths(tenthsOf(parSeconds)));
        }
        for (CareFault f : run.faults) {
            lost.push_back(describeFault(f));
        }
        std::string text;
        if (lost.empty()) {
            text = "Inside par, and with care.";
        } else {
            text = "Stars lost: ";
            for (std::size_t i = 0; i < lost.size(); ++i) {
                text += (i ? ", " : "") + lost[i];
            }
            text += ".";
        }
        if (newBest && best > 0) {
            text += " New best time!";
        }
        line->text = text;
    }
}

} // namespace jobsite::game
