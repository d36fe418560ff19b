/*
 * Passes the bridge's minimum pitch straight to the loader's drive, so loaderDrive must be set.
 */
#include "game/loader/LoaderVehicle.h"

#include "game/loader/LoaderDrive.h"

namespace jobsite::game {

void LoaderVehicle::describe(Describe& d) {
    d.field("loaderDrive", loaderDrive);
}

void LoaderVehicle::setMinEngineSoundPitch(float pitch) {
    loaderDrive->setMinEngineSoundPitch(pitch);
}

} // namespace jobsite::game
