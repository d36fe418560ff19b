#pragma once
// The loader as the control bridge's car-physics vehicle: the bridge only sets its minimum
// engine-sound pitch, which lands on the loader's drive.
#include "engine/scene/Ref.h"
#include "game/crane/CarPhysicsVehicle.h"

namespace jobsite::game {

class LoaderDrive;

class LoaderVehicle : public CarPhysicsVehicle {
public:
    void describe(Describe& d) override;
    void setMinEngineSoundPitch(float pitch) override;

    Ref<LoaderDrive> loaderDrive;
};

} // namespace jobsite::game
