#pragma once
// The superstructure's parts are kinematic, so nothing they carry reaches the truck by
// itself. Each physics step this hands the truck body what they bear: where the rope hangs
// from the boom head, the weight of the hook block and its load, as far as the rope holds it
// (the rope joint's force tells, so a load resting on the ground weighs nothing); and the
// slewing parts' weight (each part's `PartMass`), moved with their centre of mass as slewing,
// luffing and telescoping move it from where it stands stowed. That is what lets the crane
// truck lean, lift its wheels on one side or tip over a heavy load, and stand firmer with its
// counterweight over the load.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace jobsite {
class RigidBody;
class SceneObject;
} // namespace jobsite

namespace jobsite::game {

class PartMass;

class SuperstructureLoads : public Behaviour {
public:
    Ref<SceneObject> hook;   // its rope joints to boomHead carry the pull
    Ref<RigidBody> boomHead; // the kinematic body the rope hangs from
    Ref<RigidBody> carrier;  // the truck body; empty: the nearest dynamic body above

    // Read-outs, written each step.
    float share = 0;             // of the hanging weight the rope has held lately, 0..1
    Vec3 pull{0, 0, 0};          // N, world: what the truck was handed where the rope hangs
    float slewingMass = 0;       // kg, the parts' masses under this object
    Vec3 slewingCenter{0, 0, 0}; // m, world: their centre of mass as they stand

    void describe(Describe& d) override;
    void start() override;
    void fixedUpdate() override;

    // The rope's pull on the boom head in the last step, as measured, N, world.
    Vec3 ropePull() const;
    // Where the rope hangs from the boom head (world); the head's origin while there is none.
    Vec3 ropeTop() const;

private:
    Vec3 partsCenter();          // world; also sums slewingMass
    Vec3 stowedCenter_{0, 0, 0}; // the parts' centre at start (stowed), carrier's axes
    float heldMean_ = 0;         // the rope's vertical force over the weight, averaged, unclamped
    std::vector<Ref<PartMass>> parts_;
};

} // namespace jobsite::game
