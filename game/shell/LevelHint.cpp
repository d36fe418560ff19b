/*
 * Shows a level's hints one at a time. start() opens the first unless the store says they are
 * done; watch() then gathers the scene objects the hint's step depends on, with any starting
 * values, into watch_. Each update() asks stepDone() about that snapshot and calls advance() when
 * it holds, while Next() does so for the button. advance() either shows and watches the next hint
 * or calls finish(), which hides the panel and stores the done key. stepDone() is meaningful only
 * after watch() has run for the shown hint.
 */
#include "game/shell/LevelHint.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/store/Settings.h"
#include "game/crane/CraneController.h"
#include "game/crane/Props.h"
#include "game/loader/BucketScoop.h"
#include "game/shell/kargosistem.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/Trailer.h"
#include "game/vehicles/WheelDrive.h"
#include "game/world/AsansorSistemi.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace jobsite::game {

namespace {

constexpr float kDrivingSpeed = 1.5f; // m/s: the machine is clearly under way
constexpr float kLiftedBy = 0.5f;     // metres a box in the bucket has risen: carried, not dragged
// Slack for comparing heights, so a lift that halts a hair short of its stop still counts.
constexpr float kAtStop = 0.01f;      // metres from a lift's stop
constexpr float kOnMark = 2.5f; // metres from the mark's middle, level, a machine stands on it
constexpr float kStandingSpeed = 0.3f; // m/s: stopped there, not passing over

// The bucket's inside, in the frame of its scoop at the floor's front edge (forward out of
// the bucket, up off the floor): where a scooped box's middle lies.
constexpr float kBucketDepth = 1.3f;
constexpr float kBucketHeight = 1.1f;

const char* const kLoaderCargoTags[] = {"kargo", "kargo2", "kargo3"};

template <class T> std::vector<Ref<T>> found() {
    std::vector<Ref<T>> refs;
    for (T* t : findAll<T>()) {
        refs.emplace_back(t);
    }
    return refs;
}

// True when at least one reference still points to an object that passes the test. Dead references
// are skipped, and an empty list gives false.
template <class T, class F> bool any(const std::vector<Ref<T>>& refs, F&& test) {
    return std::any_of(refs.begin(), refs.end(), [&](const Ref<T>& r) {
        const T* t = r.get();
        return t && test(*t);
    });
}

bool inBucket(const BucketScoop& scoop, const RigidBody& load) {
    // Working in the scoop's frame keeps the test right as the bucket lifts and tilts. Forward is
    // positive z, so the inside runs from 0.2 in front of the edge back to -1.3; a load counts by
    // its middle point, not its whole shape.
    const Vec3 at = scoop.transform().inverseTransformPoint(load.transform().position());
    return std::fabs(at.x) <= scoop.halfWidth && at.z <= 0.2f && at.z >= -kBucketDepth &&
           at.y >= -0.1f && at.y <= kBucketHeight;
}

int deliveredCount(const std::vector<Ref<kargosistem>>& zones) {
    int n = 0;
    for (const Ref<kargosistem>& zone : zones) {
        n += zone && zone->isKargoReacehd ? 1 : 0;
    }
    return n;
}

} // namespace

// The numbers must match the order of the values in HintStep, so a step added or moved there has
// to be changed here too.
const EnumNames& enumNames(HintStep) {
    static const EnumNames names{{"Ok", 0},           {"Engine", 1},       {"Drive", 2},
                                 {"Coupled", 3},      {"Outriggers", 4},   {"CranePower", 5},
                                 {"HookReleased", 6}, {"Connected", 7},    {"Delivered", 8},
                                 {"CraneEngine", 9},  {"TruckEngine", 10}, {"InReach", 11},
                                 {"OnLift", 12},      {"LiftUp", 13},      {"Scooped", 14},
                                 {"Lifted", 15},      {"EnginesOff", 16},  {"OnMark", 17}};
    return names;
}

void LevelHint::describe(Describe& d) {
    d.field("doneKey", doneKey);
    d.field("hints", hints);
    d.field("steps", steps);
    d.field("panel", panel);
    d.field("text", text);
    d.field("waitFor", waitFor);
    d.field("mark", mark);
    d.handler("Next", &LevelHint::Next);
}

void LevelHint::start() {
    current = 0;
    putAway_ = false;
    const bool done = hints.empty() || (!doneKey.empty() && Settings::getInt(doneKey) == 1);
    open_ = !done;
    panel->setActive(open_);
    if (open_) {
        text->text = hints.front();
        watch(stepOf(0));
    }
}

void LevelHint::update() {
    if (!open_) {
        return;
    }
    // The step is tested even while the panel is put away or stepping aside, so doing what was
    // asked always moves on. At most one hint is passed per update: a step already done when its
    // hint comes up goes on the next one.
    if (watch_.step != HintStep::Ok && stepDone()) {
        advance();
        // finish() has just hidden the panel; going on would let the line below show it again.
        if (!open_) {
            return;
        }
    }
    const bool waiting = std::any_of(waitFor.begin(), waitFor.end(), [](const auto& other) {
        return other && other->activeInHierarchy();
    });
    panel->setActive(!waiting && !putAway_);
}

// The steps list may be shorter than the hints: with 5 hints and 3 steps, hints 3 and 4 wait for
// the button alone.
HintStep LevelHint::stepOf(int hint) const {
    return hint < static_cast<int>(steps.size()) ? steps[std::size_t(hint)] : HintStep::Ok;
}

void LevelHint::watch(HintStep step) {
    // Starting from an empty Watch drops the previous hint's objects and starting values, so none
    // of them can satisfy the new step.
    watch_ = Watch{};
    watch_.step = step;
    switch (step) {
    case HintStep::Ok:
        break;
    case HintStep::Engine:
    case HintStep::Drive:
    case HintStep::EnginesOff:
    case HintStep::OnMark:
        watch_.drives = found<WheelDrive>();
        break;
    case HintStep::CraneEngine:
        // Filled by type rather than through found(), since the list holds the WheelDrive base and
        // the step must see crane trucks only.
        for (CarControllerCrane* d : findAll<CarControllerCrane>()) {
            watch_.drives.emplace_back(d);
        }
        break;
    case HintStep::TruckEngine:
        for (CarControllerTruck* d : findAll<CarControllerTruck>()) {
            watch_.drives.emplace_back(d);
        }
        break;
    case HintStep::Coupled:
    case HintStep::InReach:
        watch_.trailers = found<Trailer>();
        break;
    case HintStep::Outriggers:
    case HintStep::CranePower:
    case HintStep::HookReleased:
        watch_.cranes = found<CraneController>();
        break;
    case HintStep::Connected:
        watch_.props = found<Props>();
        break;
    case HintStep::Delivered:
        watch_.zones = found<kargosistem>();
        // The count now is the mark to beat: with one zone already filled, the step needs a
        // second.
        watch_.delivered = deliveredCount(watch_.zones);
        break;
    case HintStep::OnLift:
    case HintStep::LiftUp:
        watch_.lifts = found<AsansorSistemi>();
        break;
    case HintStep::Scooped:
    case HintStep::Lifted:
        watch_.scoops = found<BucketScoop>();
        for (const char* tag : kLoaderCargoTags) {
            for (SceneObject* cargo : findAllWithTag(tag)) {
                if (auto* body = cargo->getComponent<RigidBody>()) {
                    watch_.loads.emplace_back(body);
                    // Pushed together with loads, so both lists share an index; stepDone() relies
                    // on that.
                    watch_.loadHeights.push_back(body->transform().position().y);
                }
            }
        }
        break;
    }
}

bool LevelHint::stepDone() const {
    const Watch& w = watch_;
    switch (w.step) {
    case HintStep::Ok:
        return false;
    case HintStep::Engine:
    case HintStep::CraneEngine:
    case HintStep::TruckEngine:
        return any(w.drives, [](const WheelDrive& d) { return d.enabled(); });
    case HintStep::EnginesOff:
        // With no drives found this is true at once, unlike the other engine steps, which then
        // never pass.
        return !any(w.drives, [](const WheelDrive& d) { return d.enabled(); });
    case HintStep::OnMark: {
        const Transform* at = mark.get();
        return at && any(w.drives, [&](const WheelDrive& d) {
                   if (!d.enabled() || !d.rg) {
                       return false;
                   }
                   Vec3 off = d.rg->transform().position() - at->position();
                   // Height is dropped so that the distance is level: the body's middle may stand
                   // well above the mark without counting against the 2.5 m.
                   off.y = 0;
                   return glm::length(off) <= kOnMark &&
                          glm::length(d.rg->velocity()) < kStandingSpeed;
               });
    }
    case HintStep::Drive:
        return any(w.drives, [](const WheelDrive& d) {
            return d.enabled() && d.rg && glm::length(d.rg->velocity()) > kDrivingSpeed;
        });
    case HintStep::Coupled:
        return any(w.trailers, [](const Trailer& t) {
            return t.trailerJoint && t.trailerJoint->connectedBody() != nullptr;
        });
    case HintStep::InReach:
        // Either condition is enough, so a trailer with key_joinTrailer_Bool false passes whatever
        // onKey says.
        return any(w.trailers, [](const Trailer& t) { return t.onKey || !t.key_joinTrailer_Bool; });
    case HintStep::Outriggers:
        return any(w.cranes, [](const CraneController& c) { return c.legsDown() && c.beamsOut(); });
    case HintStep::CranePower:
        return any(w.cranes, [](const CraneController& c) { return c.onOffCrane_Bool; });
    case HintStep::HookReleased:
        // Released by key or button alike: the hook block hangs free on its rope.
        return any(w.cranes, [](const CraneController& c) {
            const RigidBody* block = c.hook ? c.hook->getComponent<RigidBody>() : nullptr;
            return c.onOffCrane_Bool && block && !block->isKinematic();
        });
    case HintStep::Connected:
        return any(w.props, [](const Props& p) { return p.jointCount() > 0; });
    case HintStep::Delivered:
        return deliveredCount(w.zones) > w.delivered;
    case HintStep::OnLift:
        return any(w.lifts, [](const AsansorSistemi& lift) {
            const bool called = lift.AsansorAktif && lift.AsansorAktif->activeInHierarchy();
            // Either sign will do: the call control is showing, or the platform has already left
            // its bottom stop.
            return called || lift.transform().position().y > lift.AsansorInmeYuksekligi + kAtStop;
        });
    case HintStep::LiftUp:
        return any(w.lifts, [](const AsansorSistemi& lift) {
            return lift.transform().position().y >= lift.AsansorCikmaYuksekligi - kAtStop;
        });
    case HintStep::Scooped:
    case HintStep::Lifted:
        for (std::size_t i = 0; i < w.loads.size(); ++i) {
            const RigidBody* load = w.loads[i].get();
            // Any scoop may hold the load, but for Lifted it must be in a bucket at that moment: a
            // box that started at 0.4 m passes at 0.9 m only while still inside one.
            if (!load || !any(w.scoops, [&](const BucketScoop& s) { return inBucket(s, *load); })) {
                continue;
            }
            if (w.step == HintStep::Scooped ||
                load->transform().position().y >= w.loadHeights[i] + kLiftedBy) {
                return true;
            }
        }
        return false;
    }
    return false;
}

void LevelHint::Next() {
    if (!open_) {
        return;
    }
    // On the last hint the button closes the hints for good even if its step was not done, since
    // nothing follows that could come up too early.
    const bool last = current + 1 >= static_cast<int>(hints.size());
    if (watch_.step != HintStep::Ok && !last) {
        putAway_ = true;
        panel->setActive(false);
        return;
    }
    advance();
}

void LevelHint::advance() {
    ++current;
    // Cleared so that a panel put away on the last hint comes back with the new one.
    putAway_ = false;
    if (current >= static_cast<int>(hints.size())) {
        finish();
        return;
    }
    text->text = hints[std::size_t(current)];
    watch(stepOf(current));
}

void LevelHint::finish() {
    open_ = false;
    // Lets go of the watched objects and sets the step back to Ok.
    watch_ = Watch{};
    panel->setActive(false);
    // Without a key nothing is stored, and the hints come up again at each start. With one, the
    // save follows at once, so the mark does not wait for a later save.
    if (!doneKey.empty()) {
        Settings::setInt(doneKey, 1);
        Settings::save();
    }
}

} // namespace jobsite::game
