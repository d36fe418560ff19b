#pragma once
// An orbit camera around one car, with wheel zoom; Right Shift, held, freezes the look. It never
// touches the pointer.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/world/Orbit.h"

namespace jobsite::game {

class CameraOrbitEx : public Behaviour {
public:
    void describe(Describe& d) override;
    void lateUpdate() override;

    static float ClampAngle(float angle, float min, float max);

    Ref<Transform> target_Car;
    float distance = 6;
    float x = 0; // yaw, degrees, never wrapped
    float y = 0; // pitch, degrees, within [yMinLi, yMaxLi]
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLi = -30;
    float yMaxLi = 85;

private:
    orbit::Chase chase_;
};

} // namespace jobsite::game
