#pragma once
// The main camera around the crane truck: orbits the drive target or the crane target (the
// crane-truck power chooses through cameraCraneTruck), zooms with the wheel, and locks the
// pointer for mouse look; the key table's cameraOnMouse key, held, frees it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/world/Orbit.h"

namespace jobsite::game {

class KeyController;

class CameraOrbitCar : public Behaviour {
public:
    void describe(Describe& d) override;
    void start() override;
    void lateUpdate() override;

    static float ClampAngle(float angle, float min, float max);

    Ref<KeyController> keyControllerScript;
    Ref<Transform> truckCam; // target while cameraCraneTruck
    Ref<Transform> craneCam; // target otherwise
    float distance = 6;      // from the target
    float x = 0;             // yaw, degrees, never wrapped
    float y = 0;             // pitch, degrees, within [yMinLi, yMaxLi]
    float xSpeed = 250;      // yaw per unit of "Mouse X", per frame x 0.02
    float ySpeed = 120;      // pitch per unit of "Mouse Y", per frame x 0.02
    float yMinLi = -30;      // degrees
    float yMaxLi = 85;       // degrees
    // Metres ahead of the drive target the view centres on, so that what the machine pushes
    // shows over its cab; the crane's work is watched round its own target.
    float lookAhead = 0;
    bool cameraCraneTruck = false;

    // Desktop pointer: free at start, captured by a click into the world, and the view turns
    // only while captured or while the right or middle button is held.
    bool freePointer = false;

private:
    orbit::Chase chase_;
    bool escapeFreed_ = false;
    bool relock_ = false;
};

} // namespace jobsite::game
