#pragma once
// The car-physics drive of a working machine (the loader), as far as the control bridge uses
// it: a settable minimum engine-sound pitch, raised while the machine's arms work.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class CarPhysicsVehicle : public Behaviour {
public:
    virtual void setMinEngineSoundPitch(float pitch) = 0;
};

} // namespace jobsite::game
