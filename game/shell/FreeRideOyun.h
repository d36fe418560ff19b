#pragma once
// The free-ride scene: at start it shows the machine to drive (the garage's pick stored under
// "AracSecimi", else vehicle 1 or 2 at random), fills the two parking spots with other
// machines, and clears the pick. A contact with the garage ("Garaj") opens the garage menu,
// whose buttons reload the scene with another machine or go home.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

#include <array>

namespace jobsite::game {

class FreeRideOyun : public Behaviour {
public:
    static constexpr int kVehicleCount = 3;

    // By vehicle number, index 0 unused: FreeRideDownPanel1 ... 3, Arac1 ... 3, and the
    // parked copies Park2Arac1 ... 3 and Park3Arac1 ... 3.
    std::array<Ref<SceneObject>, kVehicleCount + 1> FreeRideDownPanel;
    std::array<Ref<SceneObject>, kVehicleCount + 1> Arac;
    Ref<SceneObject> AracPanel;
    Ref<SceneObject> GarajMenu;
    int aracsec = 0; // the vehicle drawn when no pick is pending
    std::array<Ref<SceneObject>, kVehicleCount + 1> Park2Arac;
    std::array<Ref<SceneObject>, kVehicleCount + 1> Park3Arac;
    int park2aracsec = 0; // last draws for the spots: 0 the lower-numbered other vehicle
    int park3aracsec = 0;
    Ref<SceneObject> LoadingText;
    Ref<SceneObject> WaitText;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    void FreeRideArac1();
    void FreeRideArac2();
    void FreeRideArac3();
    void FreeRideGarajMenuHomeButton();

    void describe(Describe& d) override;

private:
    void setUpVehicle(int vehicle);
    // Shows one of the two vehicles other than `vehicle` at a spot, by the draw, and hides
    // the other one's copy there.
    static void fillSpot(std::array<Ref<SceneObject>, kVehicleCount + 1>& spot, int vehicle,
                         int draw);
    void pick(int vehicle);
    Sequence FreeRideArac();
};

} // namespace jobsite::game
