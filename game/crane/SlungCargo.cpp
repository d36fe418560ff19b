#include "game/crane/SlungCargo.h"

#include "engine/core/Log.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/crane/HookLoad.h"

namespace jobsite::game {

void SlungCargo::describe(Describe& d) {
    d.field("hookCraneR", hookCraneR);
    d.field("pointHook", pointHook);
    d.field("pointHookCargo", pointHookCargo);
    d.field("pointCargo1", pointCargo1);
    d.field("pointCargo2", pointCargo2);
    d.field("pointCargo3", pointCargo3);
    d.field("pointCargo4", pointCargo4);
    d.field("matLineRen", matLineRen);
    d.field("lineHook_Bool", lineHook_Bool);
    d.handler("LineHook", &SlungCargo::LineHook);
    d.handler("LineHookOf", &SlungCargo::LineHookOf);
}

void SlungCargo::onDestroy() {
    // A delivered cargo goes with its slings still wanted; they must not stay hanging in the
    // air from the hook. Emptied rather than removed: the hook may be going in the same breath
    // (a scene unload), and the next attach reuses the line.
    if (lineHook_Bool && pointHook) {
        if (auto* line = pointHook->getComponent<LineRenderer>()) {
            line->positions.clear();
        }
    }
}

void SlungCargo::LineHook() {
    SceneObject& at = *pointHook;
    LineRenderer* line = at.getComponent<LineRenderer>();
    if (!line) {
        line = at.addComponent<LineRenderer>();
    }
    line->startWidth = kSlingWidth;
    line->endWidth = kSlingWidth;
    line->material = matLineRen;
    line->useWorldSpace = true;
    // Drawn poses: the slings stay on the hook and the cargo as the frame shows them.
    const Vec3 top = pointHookCargo->drawnPosition();
    line->positions = {top, pointCargo1->drawnPosition(), top, pointCargo2->drawnPosition(),
                       top, pointCargo3->drawnPosition(), top, pointCargo4->drawnPosition()};
}

void SlungCargo::LineHookOf() {
    if (!pointHook) {
        return; // no sling point found yet, so no slings either
    }
    if (LineRenderer* line = pointHook->getComponent<LineRenderer>()) {
        destroy(*line);
    }
}

int SlungCargo::jointCount() const {
    return static_cast<int>(object().getComponents<FixedJoint>().size());
}

bool SlungCargo::addCargoJoint() {
    if (!hookCraneR) {
        logLine(object().path() + ": no hook block to connect to");
        return false;
    }
    if (!object().getComponent<RigidBody>()) {
        logLine(object().path() + ": the cargo has no RigidBody and cannot be hooked");
        return false;
    }
    if (jointCount() > 0) {
        logLine(object().path() + ": connected again; a second cargo joint holds it");
    }
    auto* joint = object().addComponent<FixedJoint>();
    joint->setConnectedBody(hookCraneR.get());
    HookLoad::of(*hookCraneR).hang(*joint);
    return true;
}

void SlungCargo::removeCargoJoints() {
    const auto joints = object().getComponents<FixedJoint>();
    if (joints.empty()) {
        logLine(object().path() + ": disconnect, but the cargo is not hooked");
    }
    for (FixedJoint* joint : joints) {
        destroy(*joint);
    }
}

} // namespace jobsite::game
