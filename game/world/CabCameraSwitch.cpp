/*
 * Each press of the camera key swaps which of two cameras renders, with the current side kept in
 * onOrbit.
 */
#include "game/world/CabCameraSwitch.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/crane/KeyController.h"

namespace jobsite::game {

void CabCameraSwitch::describe(Describe& d) {
    d.field("keyControllerScript", keyControllerScript);
    d.field("orbitCamera", orbitCamera);
    d.field("cabCamera", cabCamera);
    d.field("onOrbit", onOrbit);
}

void CabCameraSwitch::update() {
    if (Input::getKeyDown(keyControllerScript->cameraCraneA_B)) {
        onOrbit = toggle(*orbitCamera, *cabCamera, onOrbit);
    }
}

bool CabCameraSwitch::toggle(Camera& orbit, Camera& cab, bool onOrbit) {
    // onOrbit is the state before the press: given true, orbit goes off, cab goes on and false is
    // returned.
    orbit.setEnabled(!onOrbit);
    cab.setEnabled(onOrbit);
    return !onOrbit;
}

} // namespace jobsite::game
