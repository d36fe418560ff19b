#pragma once
// Holds every machine of the loaded scenes while the object it sits on is shown (the finish
// panel): the drive controllers are switched off, so they take no driving input, and every
// wheel they drive is braked, so nothing rolls on behind the panel.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class MachineHold : public Behaviour {
public:
    void describe(Describe& d) override;
    void onEnable() override;
    void fixedUpdate() override;

    float brakeTorque = 4000; // N·m on each wheel while held, or the hand brake's if more

private:
    void hold();
};

} // namespace jobsite::game
