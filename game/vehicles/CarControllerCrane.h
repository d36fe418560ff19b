#pragma once
// Drives the mobile-crane truck: the shared wheel drive plus the horn and the speedometer
// needle. The crane-truck power switches it with the engine, arms the horn and clears
// blockCarController while the crane is powered, which holds the drive where it was.
#include "game/vehicles/WheelDrive.h"

#include <memory>

namespace jobsite {
class AudioClip;
}

namespace jobsite::game {

class KeyController;

class CarControllerCrane : public WheelDrive {
public:
    void describe(Describe& d) override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

    Ref<KeyController> keyControllerScript;
    Ref<SceneObject> SoundSus; // its audio source plays the horn
    std::shared_ptr<AudioClip> horn;
    bool keyHorn_Bool = false;      // horn armed, by the engine start
    bool blockCarController = true; // driving allowed; cleared while the crane is powered

protected:
    KeyCode handBrakeKey() const override;
    bool feedsNeedle() const override { return true; }
};

} // namespace jobsite::game
