#pragma once
// The camera key's switch between a machine's orbit camera and its cab camera, for scenes whose
// machine has no truck-crane power to do it (the loader's levels). Both behaviours keep moving
// their objects; only which engine camera renders changes.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite {
class Camera;
}

namespace jobsite::game {

class KeyController;

class CabCameraSwitch : public Behaviour {
public:
    void describe(Describe& d) override;
    void update() override;

    Ref<KeyController> keyControllerScript; // its cameraCraneA_B key switches
    Ref<Camera> orbitCamera;
    Ref<Camera> cabCamera;
    bool onOrbit = true; // the orbit camera (not the cab camera) renders

    // One press of the camera key: the other of the two cameras renders. Returns the new
    // onOrbit. Shared with the truck-crane power, which switches its own pair.
    static bool toggle(Camera& orbit, Camera& cab, bool onOrbit);
};

} // namespace jobsite::game
