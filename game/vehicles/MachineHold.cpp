#include "game/vehicles/MachineHold.h"

#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/vehicles/WheelDrive.h"

#include <algorithm>

namespace jobsite::game {

void MachineHold::describe(Describe& d) {
    d.field("brakeTorque", brakeTorque);
}

void MachineHold::onEnable() {
    hold();
}

// Again each step: a button or key that starts an engine switches its controller back on.
void MachineHold::fixedUpdate() {
    hold();
}

void MachineHold::hold() {
    for (WheelDrive* drive : findAll<WheelDrive>()) {
        drive->setEnabled(false);
        for (auto* side : {&drive->WColForward, &drive->WColBack}) {
            for (const Ref<WheelCollider>& wheel : *side) {
                if (WheelCollider* w = wheel.get()) {
                    w->setMotorTorque(0);
                    w->setBrakeTorque(std::max(brakeTorque, drive->maxBrake));
                }
            }
        }
        // Its controller is off, so the needle would stay at the speed the panel came up at.
        drive->feedNeedle();
    }
}

} // namespace jobsite::game
