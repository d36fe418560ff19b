#pragma once
// The load moment indicator's face beside the crane panel: load, radius, boom, rated capacity
// and the share used as a bar that turns amber and red with the indicator. Shown while the
// crane panel's face is; while the hook camera is on it also shows the hook's height and the
// working radius. Holds the hook camera's on-screen button. Finds the scene's indicator and
// hook camera at start when content names none.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace jobsite {
class SceneObject;
class UIImage;
class UIRect;
class UIText;
} // namespace jobsite

namespace jobsite::game {

class HookCamera;
class LoadMomentIndicator;

class LoadMomentDisplay : public Behaviour {
public:
    Ref<LoadMomentIndicator> indicator;
    Ref<HookCamera> hookCamera;
    Ref<UIImage> panelFace; // the crane panel's face: shown with it
    Ref<SceneObject> group; // everything of this display
    Ref<UIImage> barFill;
    float barLength = 100;      // canvas units at barFullPercent
    float barFullPercent = 125; // the bar's right end
    Ref<UIText> loadText, radiusText, boomText, capacityText, percentText;
    Ref<SceneObject> hookView; // the hook camera's read-outs
    Ref<UIText> hookText;
    Color green{0.16f, 0.78f, 0.29f, 1};
    Color amber{1, 0.66f, 0.05f, 1};
    Color red{0.93f, 0.15f, 0.12f, 1};

    void describe(Describe& d) override;
    void start() override;
    void lateUpdate() override;

    void HookCameraOnOff(); // the on-screen button

    // "2.30 t", the way the display writes kilograms.
    static std::string tonnes(float kg);
    // "8.4 m".
    static std::string metres(float m);
    // After the rated load: "" on set outriggers, " BEAMS IN" on legs with the beams in,
    // " ON WHEELS" otherwise.
    static std::string standing(const LoadMomentIndicator& lmi);
};

} // namespace jobsite::game
