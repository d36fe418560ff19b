#pragma once
// What the truck-crane power's buttons show: each engine button lit while its engine runs, the
// crane power buttons lit on the side the crane is in, and a short notice when a press or the
// crane-power key is refused, saying why. It only reads the power behaviour; its handlers are
// bound as the buttons' presses, which come before their clicks. Every image and the notice
// may be empty: a truck's own panel has only its engine button.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace jobsite {
class SceneObject;
class UIImage;
class UIText;
} // namespace jobsite

namespace jobsite::game {

class ONOFFTruckCrane;

class PowerButtons : public Behaviour {
public:
    void describe(Describe& d) override;
    void start() override;
    void update() override;

    void TruckEnginePressed();
    void CraneEnginePressed();
    void TrailerMenuPressed();
    void Trailer2Pressed();

    // Shows `message` for noticeSeconds of real time.
    void notify(const std::string& message);

    Ref<ONOFFTruckCrane> power;
    Ref<UIImage> truckEngine;
    Ref<UIImage> craneEngine;
    Ref<UIImage> craneOn;
    Ref<UIImage> craneOff;
    Ref<SceneObject> noticePanel; // shown with the notice
    Ref<UIText> notice;
    Color runningColor{0.13f, 0.55f, 0.2f, 0.95f};
    Color stoppedColor{0.55f, 0.12f, 0.1f, 0.9f};
    Color selectedColor{0.95f, 0.65f, 0.09f, 0.95f};
    Color unselectedColor{0.12f, 0.14f, 0.17f, 0.85f};
    float noticeSeconds = 2.5f;

private:
    float noticeLeft_ = 0;
};

} // namespace jobsite::game
