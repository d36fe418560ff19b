#pragma once
// The superstructure's parts are kinematic, so nothing they carry reaches the truck by
// itself. Each physics step this hands the truck body what they bear: the hoist rope's pull
// on the boom head (measured by the rope joint in the last step, so a load resting on the
// ground pulls nothing) and the counterweight's weight, each where it acts. That is what
// lets the crane truck lean, lift a wheel or tip over a heavy load.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite {
class RigidBody;
class SceneObject;
class Transform;
} // namespace jobsite

namespace jobsite::game {

class SuperstructureLoads : public Behaviour {
public:
    Ref<SceneObject> hook;        // its rope joints to boomHead carry the pull
    Ref<RigidBody> boomHead;      // the kinematic body the rope hangs from
    Ref<Transform> counterweight; // where the counterweight's weight acts
    float counterweightMass = 0;  // kg
    Ref<RigidBody> carrier;       // the truck body; empty: the nearest dynamic body above

    void describe(Describe& d) override;
    void start() override;
    void fixedUpdate() override;

    // The rope's pull on the boom head in the last step, N, world.
    Vec3 ropePull() const;
};

} // namespace jobsite::game
