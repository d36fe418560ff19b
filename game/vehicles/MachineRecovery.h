#pragma once
// Brings a machine back when it is stuck or lost: the recover key (or button) puts the driven
// machine back on its wheels where it last stood upright; a machine that falls below
// fallHeight or leaves the play area's box is put back the same way. Safe places are
// remembered per machine every safeInterval seconds while all its wheels are on the ground and
// it stands upright. A machine that is upright but stuck (wedged in a corner, hung on a kerb)
// stands on its wheels where it is, so the recover key takes it back along its way instead: to
// the latest of its recent safe places a few metres from where it is now. A semi-trailer
// coupled to a recovered truck comes along, still coupled: where it stood behind the truck at
// that place, or straight behind when it was coupled since.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace jobsite {
class RigidBody;
} // namespace jobsite

namespace jobsite::game {

class Trailer;
class WheelDrive;

class MachineRecovery : public Behaviour {
public:
    void describe(Describe& d) override;
    void fixedUpdate() override;
    void update() override;

    // The driven machine (the last one driven, when none runs) back at its last safe place.
    void Recover();

    KeyCode recoverKey = KeyCode::Backspace;
    float fallHeight = -10;     // metres; below it a machine is recovered
    Vec3 boundsCenter{0, 0, 0}; // the play area's box, metres
    Vec3 boundsSize{0, 0, 0};   // 0 on an axis: no bound along it
    float safeInterval = 0.5f;  // seconds between safe-place samples
    float lift = 0.4f;          // metres above the safe place a recovered machine is set down

    int recoveries = 0; // read-out: machines put back since the scene loaded, by any cause

private:
    // A coupled trailer's body in the frame of the truck's body, as the two last stood.
    struct Towed {
        Ref<Trailer> trailer;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };
    struct Place {
        Vec3 position{0};
        float yaw = 0; // degrees
        std::vector<Towed> towed;
    };
    struct Safe {
        Ref<WheelDrive> drive;
        Place latest;
        std::vector<Place> earlier; // the last safe places, oldest first, latest included
    };
    Safe& safeOf(WheelDrive& drive);
    void noteTowed(Place& place, const RigidBody& truck, const Transform& frame);
    void putBack(const Safe& safe, const Place& place);
    bool outside(Vec3 p) const;

    std::vector<Safe> safe_;
    std::vector<Ref<WheelDrive>> machines_;
    std::vector<Ref<Trailer>> trailers_;
    bool scanned_ = false;
    Ref<WheelDrive> lastDriven_;
    float sinceSample_ = 0;
};

} // namespace jobsite::game
