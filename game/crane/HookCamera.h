#pragma once
// The operator's view down the rope: a camera hung beside the boom head, looking straight down
// at the hook and its load, with the far end of the boom at the top of the picture. Its key
// (hookCamera in the key table) or its on-screen button switches it on and off; while on it
// draws over the orbit and cab cameras (a higher depth) and leaves their switching alone.
// Reads out the hook's height above the ground below it, and while on marks on that ground
// where the hook would set down (a ring and a cross) with a plumb line from the hook to it.
// The player may have it hold its heading while the crane slews (the camera settings), so the
// picture does not turn with the boom: up in it is then the truck's forward.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <optional>

namespace jobsite {
class Camera;
class LineRenderer;
class Transform;
} // namespace jobsite

namespace jobsite::game {

class CraneController;

class HookCamera : public Behaviour {
public:
    Ref<CraneController> crane; // its key table holds the switch key
    Ref<Camera> view;
    Ref<Transform> boomHead;
    Ref<Transform> hook;
    float below = 0.9f; // m under the boom head
    float aside = 0.8f; // m to the boom's right, clear of the rope's falls
    bool on = false;

    float hookHeight = 0; // m from the hook to the first ground or still object under it

    void describe(Describe& d) override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    void HookCameraOnOff();

    // Distance down from `from` to the first surface that is not a moving body (the hook, its
    // load, a swinging cargo), or `none` when there is none within reach.
    static float heightAboveGround(Vec3 from, float none = 0);
    // That surface's point, or nothing within reach.
    static std::optional<Vec3> groundBelow(Vec3 from);

private:
    void buildMark();
    void placeMark();
    Vec3 boomAlong() const; // horizontal, unit length, away from the cab
    Vec3 pictureUp() const; // horizontal, unit length

    Ref<LineRenderer> ring_;
    Ref<LineRenderer> cross_;
    Ref<LineRenderer> plumb_;
};

} // namespace jobsite::game
