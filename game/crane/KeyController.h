#pragma once
// The keyboard table of the working machines: one key code per machine function, all set by
// scene content. The crane, the drive controllers, the crane-truck power, the trailers and the
// cameras hold a Ref to it and read the codes they need each frame; it does nothing itself.
// "_A" / "_B" keys act only together with their "_AB" key held. The player may rebind any of
// them (game/options/KeyBindings).
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace jobsite::game {

class KeyController : public Behaviour {
public:
    void describe(Describe& d) override;
    // The player's stored bindings go over the content keys here, so dumps show the key in force.
    void awake() override;
    // Functions every machine uses, the loader too (its drive's hand brake, the cameras' free
    // pointer): they clash with the loader's keys, the others do not.
    static bool everyMachine(std::string_view field);

    KeyCode cameraOnMouse = KeyCode::None;      // held: pointer free, orbit frozen
    KeyCode cameraCraneA_B = KeyCode::None;     // orbit camera / cab camera
    KeyCode beepSound = KeyCode::None;          // horn
    KeyCode handBrake = KeyCode::None;          // held: hand brake
    KeyCode headlinghts = KeyCode::None;        // headlights on / off
    KeyCode turning = KeyCode::None;            // turn indicators on / off
    KeyCode uPTruckLift = KeyCode::None;        // held: raise the truck lift
    KeyCode downTruckLift = KeyCode::None;      // held: lower the truck lift
    KeyCode rotationCraneLeft = KeyCode::None;  // held: slew (the slew-right button's way)
    KeyCode rotationCraneRight = KeyCode::None; // held: slew (the slew-left button's way)
    KeyCode arrowUp = KeyCode::None;            // held: lower the boom
    KeyCode arrowDown = KeyCode::None;          // held: raise the boom
    KeyCode arrowForward_A = KeyCode::None;     // with arrow_AB: shorten the telescope
    KeyCode arrowBack_B = KeyCode::None;        // with arrow_AB: extend the telescope
    KeyCode arrow_AB = KeyCode::None;           // telescope modifier
    KeyCode hookUp_A = KeyCode::None;           // with hook_AB: pay out the rope
    KeyCode hookDown_B = KeyCode::None;         // with hook_AB: haul in the rope
    KeyCode hook_AB = KeyCode::None;            // rope modifier
    KeyCode onOffHook = KeyCode::None;          // release or park the hook
    KeyCode cargoCapture = KeyCode::None;       // attach or detach the older cargo item
    KeyCode onOffCrane = KeyCode::None;         // crane power
    KeyCode hookCamera = KeyCode::None;         // the view down the rope on / off
    // Outrigger racks per corner: _AB + _A opens, _AB + _B closes.
    KeyCode supportsFL_A = KeyCode::None;
    KeyCode supportsFL_B = KeyCode::None;
    KeyCode supportsFL_AB = KeyCode::None;
    KeyCode supportsFR_A = KeyCode::None;
    KeyCode supportsFR_B = KeyCode::None;
    KeyCode supportsFR_AB = KeyCode::None;
    KeyCode supportsBL_A = KeyCode::None;
    KeyCode supportsBL_B = KeyCode::None;
    KeyCode supportsBL_AB = KeyCode::None;
    KeyCode supportsBR_A = KeyCode::None;
    KeyCode supportsBR_B = KeyCode::None;
    KeyCode supportsBR_AB = KeyCode::None;
    // Outrigger beams per corner: _AB + _A widens, _AB + _B narrows.
    KeyCode supportsLiftFL_A = KeyCode::None;
    KeyCode supportsLiftFL_B = KeyCode::None;
    KeyCode supportsLiftFL_AB = KeyCode::None;
    KeyCode supportsLiftFR_A = KeyCode::None;
    KeyCode supportsLiftFR_B = KeyCode::None;
    KeyCode supportsLiftFR_AB = KeyCode::None;
    KeyCode supportsLiftBL_A = KeyCode::None;
    KeyCode supportsLiftBL_B = KeyCode::None;
    KeyCode supportsLiftBL_AB = KeyCode::None;
    KeyCode supportsLiftBR_A = KeyCode::None;
    KeyCode supportsLiftBR_B = KeyCode::None;
    KeyCode supportsLiftBR_AB = KeyCode::None;
    KeyCode joinTrailer = KeyCode::None;       // couple or uncouple the trailer
    KeyCode openTrailer = KeyCode::None;       // open or close the trailer covers
    KeyCode rotationHookLeft = KeyCode::None;  // bound by content, read by nobody
    KeyCode rotationHookRight = KeyCode::None; // bound by content, read by nobody
};

} // namespace jobsite::game
