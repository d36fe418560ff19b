#pragma once
// The crane cab's instrument panel: slew dial, telescope and luff markers with their readouts,
// the crane icon pair and the D/P letter. It measures nothing itself: the crane advances the
// counters and marker positions and calls the indicator updates; the power behaviour toggles
// its parts. Each frame it works out whether all three readouts show "0", the hook-park
// interlock the crane's hook key reads.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite {
class UIImage;
class UIText;
} // namespace jobsite

namespace jobsite::game {

class InfoPanelCrane : public Behaviour {
public:
    // Marker ranges in canvas units and counter ranges; the panel layout is built for them.
    static constexpr float kArrowPos1Min = 113.6892f;
    static constexpr float kArrowPos1Max = 208.3227f;
    static constexpr float kArrowPos1Y = 39.8f; // telescope marker height
    static constexpr float kArrowPos2Min = 23.9f;
    static constexpr float kArrowPos2Max = 87.3f;
    static constexpr float kArrowPos2X = 270.78f; // luff marker column
    static constexpr int kMeterArrowPos1Max = 1670;
    static constexpr int kMeterArrowPos2Max = 1720;
    static const Color kZeroColor; // green shown at a readout's zero position
    static const Color kWhite;

    Ref<UIImage> panelCraneIm;
    Ref<UIImage> panelCraneRot;
    Ref<UIImage> panelArrowPos1;
    Ref<UIImage> panelArrowPos2;
    Ref<UIImage> panelCraneImage;
    Ref<UIImage> panelCraneBot;
    float rotZ = 0;          // slew counter, unbounded
    float speesRotation = 0; // slew counter per second of slewing
    Ref<UIText> textRotation;
    Ref<UIText> textPosition1;
    int meterArrowPos1 = 0;   // telescope counter, one per telescope frame
    float arrowPos1 = 0;      // telescope marker x, canvas units
    float speesArrowPos1 = 0; // canvas units per second
    Ref<UIText> textPosition2;
    int meterArrowPos2 = 0;               // luff counter, one per luff frame
    float arrowPos2 = 0;                  // luff marker y, canvas units
    float speesArrowPos2 = 0;             // canvas units per second
    bool OnOffHoohIndicator_Bool = false; // all three readouts show "0"
    Ref<UIText> textStartCrane;

    void describe(Describe& d) override;
    void update() override;

    void OnOffHoohIndicator();
    void IndicatorCraneRot();
    void IndicatorCranePos1();
    void IndicatorCranePos2();
    void InMeter();
    void PanelCrane();     // toggle: first call shows the panel
    void IconPanelCrane(); // toggle: first call shows the icon pair
    void StartCraneText(); // toggle: first call writes "D"

    // The three toggles: true means the next call shows / writes "D".
    bool panelCraneScript() const { return panelCrane_Script; }
    bool iconPanelPraneBool() const { return IconPanelPrane_Bool; }
    bool startCraneTextBool() const { return startCraneText_Bool; }

private:
    // Internal state keeps the game's names.
    bool panelCrane_Script = true;
    bool IconPanelPrane_Bool = true;
    bool startCraneText_Bool = true;
};

} // namespace jobsite::game
