#pragma once
// Drives the truck: the shared wheel drive plus the horn, the speedometer needle and the truck
// lift, an adjustable ride height on two keys of the key table. The crane-truck power switches
// it on and off with the engine and arms the horn.
#include "game/vehicles/WheelDrive.h"

#include <memory>

namespace jobsite {
class AudioClip;
}

namespace jobsite::game {

class KeyController;

class CarControllerTruck : public WheelDrive {
public:
    void describe(Describe& d) override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

    // One frame's truck-lift step of every wheel centre, the way liftTruck_Bool says.
    void LiftTruck();
    // Clamps maxminWheel to the limits and says which ways the lift may still go.
    void CheckLiftTruck();

    Ref<KeyController> keyControllerScript;
    float maxWheelCol = 0;      // highest front wheel centre (lift fully lowered), local y
    float minWheelCol = 0;      // lowest front wheel centre (lift fully raised), local y
    float speedWheelCol = 0;    // units per second
    float maxminWheel = 0;      // last front wheel centre height, clamped to the limits
    bool min_Bool = true;       // the lift can still rise
    bool max_Bool = true;       // the lift can still sink
    bool liftTruck_Bool = true; // true: raise the body (wheel centres go down)
    std::shared_ptr<AudioClip> suspension;     // while the lift moves
    std::shared_ptr<AudioClip> suspensionStop; // when a lift key is released
    Ref<SceneObject> SoundSus;                 // its audio source plays horn and lift sounds
    std::shared_ptr<AudioClip> horn;
    bool keyHorn_Bool = false; // horn armed, by the engine start
    bool storUpTruck = true;   // lift keys allowed

protected:
    KeyCode handBrakeKey() const override;
    bool feedsNeedle() const override { return true; }

private:
    void liftKeySounds(KeyCode key, bool loop);
};

} // namespace jobsite::game
