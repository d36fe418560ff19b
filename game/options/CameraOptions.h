#pragma once
// The options screen's camera page: whether the view comes round behind the driven machine,
// the mouse look sensitivity, and whether the hook camera holds still while the crane slews.
// Each choice is written to the store at once and read by the cameras from the next frame.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace jobsite {
class UIText;
}

namespace jobsite::game {

class CameraOptions : public Behaviour {
public:
    void describe(Describe& d) override;
    void update() override;

    void OpenCamera();
    void CloseCamera();
    void ToggleFollowBehind();
    void SensitivityUp();
    void SensitivityDown();
    void ToggleHookHold();

    Ref<SceneObject> options;    // the options screen's panel; the page closes with it
    Ref<SceneObject> cameraPage; // drawn over the screen's main box while open
    Ref<UIText> followText;
    Ref<UIText> sensitivityText;
    Ref<UIText> hookText;

private:
    void stepSensitivity(int percent);
    void refresh();
};

} // namespace jobsite::game
