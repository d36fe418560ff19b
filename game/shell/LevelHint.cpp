#include "game/shell/LevelHint.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/store/Settings.h"
#include "game/crane/CraneController.h"
#include "game/crane/Props.h"
#include "game/shell/kargosistem.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/Trailer.h"
#include "game/vehicles/WheelDrive.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace jobsite::game {

namespace {

constexpr float kDrivingSpeed = 1.5f;  // m/s: the machine is clearly under way
constexpr float kLegTolerance = 0.01f; // metres from a leg's end of travel

bool legDown(const Ref<Transform>& rack, Vec3 down) {
    return rack && glm::length(rack->localPosition() - down) <= kLegTolerance;
}

// The truck stands on its four legs (the beams may still be in).
bool onItsLegs(const CraneController& c) {
    return legDown(c.rackFL, c.uPRackFL) && legDown(c.rackFR, c.uPRackFR) &&
           legDown(c.rackBL, c.uPRackBL) && legDown(c.rackBR, c.uPRackBR);
}

template <class T, class F> bool any(F&& test) {
    for (T* t : findAll<T>()) {
        if (test(*t)) {
            return true;
        }
    }
    return false;
}

} // namespace

const EnumNames& enumNames(HintStep) {
    static const EnumNames names{{"Ok", 0},           {"Engine", 1},      {"Drive", 2},
                                 {"Coupled", 3},      {"Outriggers", 4},  {"CranePower", 5},
                                 {"HookReleased", 6}, {"Connected", 7},   {"Delivered", 8},
                                 {"CraneEngine", 9},  {"TruckEngine", 10}};
    return names;
}

void LevelHint::describe(Describe& d) {
    d.field("doneKey", doneKey);
    d.field("hints", hints);
    d.field("steps", steps);
    d.field("panel", panel);
    d.field("text", text);
    d.field("waitFor", waitFor);
    d.handler("Next", &LevelHint::Next);
}

void LevelHint::start() {
    current = 0;
    const bool done = hints.empty() || (!doneKey.empty() && Settings::getInt(doneKey) == 1);
    open_ = !done;
    panel->setActive(open_);
    if (open_) {
        text->text = hints.front();
    }
}

void LevelHint::update() {
    if (!open_) {
        return;
    }
    const bool waiting = std::any_of(waitFor.begin(), waitFor.end(), [](const auto& other) {
        return other && other->activeInHierarchy();
    });
    panel->setActive(!waiting);
    if (waiting || current >= static_cast<int>(steps.size())) {
        return;
    }
    const HintStep step = steps[std::size_t(current)];
    if (step != HintStep::Ok && stepDone(step)) {
        Next();
    }
}

bool LevelHint::stepDone(HintStep step) {
    switch (step) {
    case HintStep::Ok:
        return false;
    case HintStep::Engine:
        return any<WheelDrive>([](const WheelDrive& d) { return d.enabled(); });
    case HintStep::Drive:
        return any<WheelDrive>([](const WheelDrive& d) {
            return d.enabled() && d.rg && glm::length(d.rg->velocity()) > kDrivingSpeed;
        });
    case HintStep::Coupled:
        return any<Trailer>([](const Trailer& t) {
            return t.trailerJoint && t.trailerJoint->connectedBody() != nullptr;
        });
    case HintStep::Outriggers:
        return any<CraneController>([](const CraneController& c) { return onItsLegs(c); });
    case HintStep::CranePower:
        return any<CraneController>([](const CraneController& c) { return c.onOffCrane_Bool; });
    case HintStep::HookReleased:
        // Released by key or button alike: the hook block hangs free on its rope.
        return any<CraneController>([](const CraneController& c) {
            const RigidBody* block = c.hook ? c.hook->getComponent<RigidBody>() : nullptr;
            return c.onOffCrane_Bool && block && !block->isKinematic();
        });
    case HintStep::Connected:
        return any<Props>([](const Props& p) { return p.jointCount() > 0; });
    case HintStep::Delivered:
        return any<kargosistem>([](const kargosistem& k) { return k.isKargoReacehd; });
    case HintStep::CraneEngine:
        return any<CarControllerCrane>([](const CarControllerCrane& d) { return d.enabled(); });
    case HintStep::TruckEngine:
        return any<CarControllerTruck>([](const CarControllerTruck& d) { return d.enabled(); });
    }
    return false;
}

void LevelHint::Next() {
    ++current;
    if (current < static_cast<int>(hints.size())) {
        text->text = hints[std::size_t(current)];
        return;
    }
    open_ = false;
    panel->setActive(false);
    if (!doneKey.empty()) {
        Settings::setInt(doneKey, 1);
        Settings::save();
    }
}

} // namespace jobsite::game
