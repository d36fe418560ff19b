/*
 * Registers the key fields by name and lets the player's stored bindings replace the content's
 * codes as the object wakes, so code that reads a key each frame sees the one in force.
 */
#include "game/crane/KeyController.h"

#include "game/options/KeyBindings.h"

namespace jobsite::game {

void KeyController::awake() {
    // Done in awake so the codes are settled before the frame updates begin; a script that copies
    // a code in its own awake could still get the content's key.
    KeyBindings::applyStored(*this);
}

bool KeyController::everyMachine(std::string_view field) {
    // Matches the names registered in describe letter for letter, so a rename has to be made in
    // both places. "handBrake" gives true; "beepSound" and unknown names give false.
    return field == "handBrake" || field == "cameraOnMouse";
}

void KeyController::describe(Describe& d) {
    d.field("cameraOnMouse", cameraOnMouse);
    d.field("cameraCraneA_B", cameraCraneA_B);
    d.field("beepSound", beepSound);
    d.field("handBrake", handBrake);
    d.field("headlinghts", headlinghts);
    d.field("turning", turning);
    d.field("uPTruckLift", uPTruckLift);
    d.field("downTruckLift", downTruckLift);
    d.field("rotationCraneLeft", rotationCraneLeft);
    d.field("rotationCraneRight", rotationCraneRight);
    d.field("arrowUp", arrowUp);
    d.field("arrowDown", arrowDown);
    d.field("arrowForward_A", arrowForward_A);
    d.field("arrowBack_B", arrowBack_B);
    d.field("arrow_AB", arrow_AB);
    d.field("hookUp_A", hookUp_A);
    d.field("hookDown_B", hookDown_B);
    d.field("hook_AB", hook_AB);
    d.field("onOffHook", onOffHook);
    d.field("cargoCapture", cargoCapture);
    d.field("hookCamera", hookCamera);
    d.field("onOffCrane", onOffCrane);
    // Racks first, then beams, with three keys for each of four corners: twelve and twelve. A key
    // added to the header needs its line here too, or content cannot set it by name.
    d.field("supportsFL_A", supportsFL_A);
    d.field("supportsFL_B", supportsFL_B);
    d.field("supportsFL_AB", supportsFL_AB);
    d.field("supportsFR_A", supportsFR_A);
    d.field("supportsFR_B", supportsFR_B);
    d.field("supportsFR_AB", supportsFR_AB);
    d.field("supportsBL_A", supportsBL_A);
    d.field("supportsBL_B", supportsBL_B);
    d.field("supportsBL_AB", supportsBL_AB);
    d.field("supportsBR_A", supportsBR_A);
    d.field("supportsBR_B", supportsBR_B);
    d.field("supportsBR_AB", supportsBR_AB);
    d.field("supportsLiftFL_A", supportsLiftFL_A);
    d.field("supportsLiftFL_B", supportsLiftFL_B);
    d.field("supportsLiftFL_AB", supportsLiftFL_AB);
    d.field("supportsLiftFR_A", supportsLiftFR_A);
    d.field("supportsLiftFR_B", supportsLiftFR_B);
    d.field("supportsLiftFR_AB", supportsLiftFR_AB);
    d.field("supportsLiftBL_A", supportsLiftBL_A);
    d.field("supportsLiftBL_B", supportsLiftBL_B);
    d.field("supportsLiftBL_AB", supportsLiftBL_AB);
    d.field("supportsLiftBR_A", supportsLiftBR_A);
    d.field("supportsLiftBR_B", supportsLiftBR_B);
    d.field("supportsLiftBR_AB", supportsLiftBR_AB);
    d.field("joinTrailer", joinTrailer);
    d.field("openTrailer", openTrailer);
    d.field("rotationHookLeft", rotationHookLeft);
    d.field("rotationHookRight", rotationHookRight);
}

} // namespace jobsite::game
