#pragma once
// The practice yard's stand-in for the engine start: one key hands the controls from the truck
// to the crane truck and back (only the driven one's controller and engine sound run; the other
// is left on its brakes), and one key swaps the orbit and cab cameras. The orbit camera follows
// the driven vehicle through cameraCraneTruck (true: the truck), the cab camera its cab.
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace jobsite {
class Camera;
}

namespace jobsite::game {

class CarControllerTruck;
class CarControllerCrane;
class CameraOrbitCar;
class CamCabine;
class WheelDrive;

class YardDriver : public Behaviour {
public:
    void describe(Describe& d) override;
    void start() override;
    void update() override;

    Ref<CarControllerTruck> truck;
    Ref<CarControllerCrane> craneTruck;
    Ref<Transform> truckCab; // the cab camera's target in each vehicle
    Ref<Transform> craneTruckCab;
    Ref<CameraOrbitCar> orbitCamera;
    Ref<CamCabine> cabCamera;
    Ref<Camera> orbitView; // the engine cameras that draw
    Ref<Camera> cabView;
    KeyCode switchVehicleKey = KeyCode::V;
    KeyCode switchCameraKey = KeyCode::C;
    bool drivingTruck = true;
    bool cabView_Bool = false; // the cab camera draws

private:
    void apply();
    static void park(WheelDrive& drive);
};

} // namespace jobsite::game
