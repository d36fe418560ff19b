#pragma once
// On each drivable machine of the free-ride scene: when the machine is shown, the orbit camera
// turns to it, and its garage contacts reach the scene's FreeRideOyun (a trigger tells only
// the bodies that touched it).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace jobsite::game {

class CameraOrbitCar;
class FreeRideOyun;

class FreeRideVehicle : public Behaviour {
public:
    Ref<FreeRideOyun> freeRide;
    Ref<CameraOrbitCar> cameraOrbitCarScript;
    Ref<Transform> camTarget;
    // The crane truck is followed through the camera's crane target, which its power switch
    // selects when its engine starts; the others through the truck target.
    bool craneTarget = false;

    void onEnable() override;
    void onTriggerEnter(Collider& other) override;

    void describe(Describe& d) override;
};

} // namespace jobsite::game
