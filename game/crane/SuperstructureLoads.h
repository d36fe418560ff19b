#pragma once
// The superstructure's parts are kinematic, so nothing they carry reaches the truck by
// itself. Each physics step this hands the truck body what they bear: at the boom head the
// weight of the hook block and its load, as far as the rope holds it (the rope joint's force
// tells, so a load resting on the ground weighs nothing), and at the truck's centre of mass
// the weight of the slewing parts with their counterweight. That is what lets the crane truck
// lean, lift its wheels on one side or tip over a heavy load.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite {
class RigidBody;
class SceneObject;
} // namespace jobsite

namespace jobsite::game {

class SuperstructureLoads : public Behaviour {
public:
    Ref<SceneObject> hook;   // its rope joints to boomHead carry the pull
    Ref<RigidBody> boomHead; // the kinematic body the rope hangs from
    // kg. Taken at the centre of mass, not where the counterweight swings: a steady weight off
    // the centre rocks the truck on its pads until they walk it across the ground.
    float superstructureMass = 0;
    Ref<RigidBody> carrier; // the truck body; empty: the nearest dynamic body above

    float share = 0;    // of the hanging weight the rope has held lately, 0..1
    Vec3 pull{0, 0, 0}; // N, world: what the truck was handed at the boom head this step

    void describe(Describe& d) override;
    void start() override;
    void fixedUpdate() override;

    // The rope's pull on the boom head in the last step, as measured, N, world.
    Vec3 ropePull() const;

private:
    float heldMean_ = 0; // the rope's vertical force over the weight, averaged, unclamped
};

} // namespace jobsite::game
