#pragma once
// The loader's front arm: `arm` lifts, `plate` tilts the bucket and `Det` (the bucket link)
// follows the arm's steps the opposite way so the bucket keeps its attitude. Moved by four
// on-screen hold buttons (through the control bridge) and two keyboard groups; five ram pairs
// follow the pose after every frame. A step that would cross a limit is refused whole, so the
// part stops one step short; only the working sound's pitch is touched, never its playback.
#include "engine/input/KeyCode.h"
#include "engine/scene/Ref.h"
#include "game/crane/FrontArrowButtons.h"

namespace jobsite {
class AudioSource;
class Transform;
} // namespace jobsite

namespace jobsite::game {

class FrontArrow : public FrontArrowButtons {
public:
    void describe(Describe& d) override;
    // The player's stored bindings of these keys go over the content's.
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    // Hold-flag handlers, press and release; the bridge calls them.
    void indirbuton() override { pressing = true; }
    void indirbutondur() override { pressing = false; }
    void kaldirbuton() override { presiki = true; }
    void kaldirbutondur() override { presiki = false; }
    void butononkovakaldir() override { kova = true; } // runs kovaindir: the names cross
    void butononkovakaldirdur() override { kova = false; }
    void butononkovaindir() override { kovaa = true; } // runs kovakaldir
    void butononkovaindirdur() override { kovaa = false; }

    // One frame's step each; false when refused at a limit.
    bool indir();      // plate x up
    bool kaldir();     // plate x down
    bool kovaindir();  // arm x up; plate and Det down by the same
    bool kovakaldir(); // arm x down; plate and Det up by the same

    KeyCode KeyFOR1 = KeyCode::None, KeyAB1 = KeyCode::None, KeyBAK1 = KeyCode::None; // arm
    KeyCode KeyFOR2 = KeyCode::None, KeyAB2 = KeyCode::None, KeyBAK2 = KeyCode::None; // plate
    Ref<Transform> arm, plate, Det;
    Vec3 armRot{0, 0, 0};   // written to arm every frame; content gives the starting pose
    Vec3 plateRot{0, 0, 0}; // the same for plate
    Vec3 DetRot{0, 0, 0};   // taken from Det at start
    float armSpeed = 0;     // degrees per second, also the coupled steps
    float plateSpeed = 0;   // degrees per second
    float minArmAngle = 0, maxArmAngle = 0;     // degrees, armRot.x
    float minPlateAngle = 0, maxPlateAngle = 0; // degrees, plateRot.x
    Ref<Transform> Pis1T, Pis2T, Pis1J, Pis2J, Pis1H, Pis2H, Pis1K, Pis2K, Pis1C, Pis2C;
    Ref<AudioSource> audioF; // found on this object at start

    bool pressing = false;
    bool presiki = false;
    bool kova = false;
    bool kovaa = false;

private:
    bool plateStep(float sign);
    bool armStep(float sign);
};

} // namespace jobsite::game
