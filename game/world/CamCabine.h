#pragma once
// The cab camera: orbits the cab at a fixed distance; the key table's cameraOnMouse key, held,
// freezes the look and frees the pointer, and locks it again on release.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/world/Orbit.h"

namespace jobsite::game {

class KeyController;
class CameraOrbitCar;

class CamCabine : public Behaviour {
public:
    void describe(Describe& d) override;
    void lateUpdate() override;

    static float ClampAngle(float angle, float min, float max);

    Ref<KeyController> keyControllerScript;
    Ref<CameraOrbitCar> cameraOrbitCar; // the main camera; kept for content, read by nothing
    Ref<Transform> cabina;              // target
    float x = 0;                        // yaw, degrees, never wrapped
    float y = 0;                        // pitch, degrees, within [yMinLi, yMaxLi]
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLi = -30;
    float yMaxLi = 85;
    float distance = 6;

    // Sits in the cab of whichever machine the main camera follows: the "CabCamPoint" beside
    // the main camera's target, or `cabina` when that machine has none.
    bool followOrbit = false;

    // Desktop pointer: free at start, captured by a click into the world, and the view turns
    // only while captured or while the right or middle button is held.
    bool freePointer = false;

    // The cab point the camera sits at this frame, or null.
    Transform* cab() const;

private:
    orbit::Chase chase_;
    bool escapeFreed_ = false;
    bool relock_ = false;
};

} // namespace jobsite::game
