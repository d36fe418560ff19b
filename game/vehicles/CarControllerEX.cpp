/*
 * Wires the shared wheel drive to the engine's callbacks: set-up at start, driving per physics
 * step, sound per frame.
 */
#include "game/vehicles/CarControllerEX.h"

#include "engine/audio/AudioSource.h"

namespace jobsite::game {

void CarControllerEX::describe(Describe& d) {
    describeDrive(d);
}

void CarControllerEX::start() {
    setUpDrive();
    audioSourceCar->play();
}

void CarControllerEX::fixedUpdate() {
    drive();
}

void CarControllerEX::update() {
    SoundCar();
}

} // namespace jobsite::game
