#pragma once
// The loader's drive: the trucks' wheel drive with all four wheels driven and braked, the front
// axle steered, the key table's hand brake and the speedometer. Its engine pitch follows the
// road speed between minPitch and maxPitch and never drops below minPitch, which the control
// bridge raises while the front arm works.
#include "game/vehicles/WheelDrive.h"

namespace jobsite::game {

class KeyController;

class LoaderDrive : public WheelDrive {
public:
    void describe(Describe& d) override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

    // One frame of engine pitch smoothing toward the pitch of the current speed.
    void SoundLoader();
    // The engine's floor pitch; the control bridge raises it while the front arm works.
    void setMinEngineSoundPitch(float pitch) { minPitch = pitch; }
    // Coasting brake on every wheel and no motor torque: what a switched-off loader keeps.
    void park();

    Ref<KeyController> keyControllerScript; // handBrake
    float topSpeed = 8;                     // m/s at which the engine reaches maxPitch
    float pitchRate = 2;                    // share of the way to the target pitch per second

protected:
    KeyCode handBrakeKey() const override;
    bool feedsNeedle() const override { return true; }

private:
    // The front wheels take the torques CarMove put on the rear ones.
    void driveFrontAxle();
};

} // namespace jobsite::game
