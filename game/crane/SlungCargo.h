#pragma once
// What both crane cargo items share: the hook body the cargo joint connects to, the sling point
// on the hook block, the four sling points on the cargo, and the sling line drawn from the hook
// to the four corners while attached.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace jobsite {
class Material;
class RigidBody;
class SceneObject;
class Transform;
} // namespace jobsite

namespace jobsite::game {

class SlungCargo : public Behaviour {
public:
    static constexpr float kSlingWidth = 0.015f; // metres

    Ref<RigidBody> hookCraneR;     // the hook block's body
    Ref<SceneObject> pointHook;    // carries the sling line
    Ref<Transform> pointHookCargo; // common start of the four slings
    Ref<Transform> pointCargo1, pointCargo2, pointCargo3, pointCargo4;
    std::shared_ptr<Material> matLineRen;

    bool lineHook_Bool = false; // slings wanted: set on attach, cleared on detach

    void describe(Describe& d) override;
    void onDestroy() override;

    // Builds the sling line on pointHook, adding the line if it is missing.
    void LineHook();
    // Removes pointHook's line, when there is one.
    void LineHookOf();

    // Fixed joints on this cargo; one per attach.
    int jointCount() const;

protected:
    // Adds a fixed joint to hookCraneR, or logs why not (no hook found yet, no RigidBody on
    // the cargo) and returns false with nothing added.
    bool addCargoJoint();
    // Removes every fixed joint of the cargo, so a cargo connected twice still falls free;
    // logs when there was none.
    void removeCargoJoints();
};

} // namespace jobsite::game
