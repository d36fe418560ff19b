/*
 * Draws three readouts from public counters and marker positions that other code advances, and
 * clamps those same fields in place, so the panel's limits carry over into the next step. InMeter
 * has to run before the two position indicators if their texts are to show the clamped counts.
 * update then compares the finished texts with "0". The panel, icon and letter toggles each keep a
 * flag that names the next action, not the current state.
 */
#include "game/crane/InfoPanelCrane.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <string>

namespace jobsite::game {

const Color InfoPanelCrane::kZeroColor{0, 1, 2.0f / 255.0f, 1};
const Color InfoPanelCrane::kWhite{1, 1, 1, 1};

void InfoPanelCrane::describe(Describe& d) {
    d.field("panelCraneIm", panelCraneIm);
    d.field("panelCraneRot", panelCraneRot);
    d.field("panelArrowPos1", panelArrowPos1);
    d.field("panelArrowPos2", panelArrowPos2);
    d.field("panelCraneImage", panelCraneImage);
    d.field("panelCraneBot", panelCraneBot);
    d.field("rotZ", rotZ);
    d.field("speesRotation", speesRotation);
    d.field("textRotation", textRotation);
    d.field("textPosition1", textPosition1);
    d.field("meterArrowPos1", meterArrowPos1);
    d.field("arrowPos1", arrowPos1);
    d.field("speesArrowPos1", speesArrowPos1);
    d.field("textPosition2", textPosition2);
    d.field("meterArrowPos2", meterArrowPos2);
    d.field("arrowPos2", arrowPos2);
    d.field("speesArrowPos2", speesArrowPos2);
    d.field("OnOffHoohIndicator_Bool", OnOffHoohIndicator_Bool);
    d.field("textStartCrane", textStartCrane);
    d.handler("PanelCrane", &InfoPanelCrane::PanelCrane);
    d.handler("IconPanelCrane", &InfoPanelCrane::IconPanelCrane);
    d.handler("StartCraneText", &InfoPanelCrane::StartCraneText);
}

void InfoPanelCrane::update() {
    OnOffHoohIndicator();
}

void InfoPanelCrane::OnOffHoohIndicator() {
    // The interlock reads the texts, not the counters: content texts other than "0" keep it
    // closed until each mechanism has moved once.
    OnOffHoohIndicator_Bool =
        textRotation->text == "0" && textPosition1->text == "0" && textPosition2->text == "0";
}

void InfoPanelCrane::IndicatorCraneRot() {
    Transform& dial = panelCraneRot->transform();
    dial.setRotation(math::fromEuler(0, 0, rotZ));
    const Quat q = dial.rotation();
    // q.z is the sine of half the dial's angle, so the green band of 0.01 either way is about 1.15
    // degrees on each side of zero. A whole turn lands in it as well, while the text goes on
    // showing the running count.
    if (q.z >= 0.01f) {
        panelCraneRot->color = kWhite;
    } else if (q.z > -0.01f) {
        panelCraneRot->color = kZeroColor;
    } else {
        panelCraneRot->color = kWhite;
    }
    // The cast drops the fraction, so 0.9 and -0.9 both read "0" and satisfy the interlock.
    textRotation->text = std::to_string(static_cast<int>(rotZ));
}

void InfoPanelCrane::IndicatorCranePos1() {
    // Placed before the clamp: a marker driven past its range shows one step beyond it.
    panelArrowPos1->transform().setPosition(Vec3(arrowPos1, kArrowPos1Y, 0));
    // The limit is stored back in the shared field: a marker at 210 is drawn there once, then
    // continues from 208.3227.
    arrowPos1 = math::clamp(arrowPos1, kArrowPos1Min, kArrowPos1Max);
    textPosition1->text = std::to_string(meterArrowPos1);
}

void InfoPanelCrane::IndicatorCranePos2() {
    panelArrowPos2->transform().setPosition(Vec3(kArrowPos2X, arrowPos2, 0));
    arrowPos2 = math::clamp(arrowPos2, kArrowPos2Min, kArrowPos2Max);
    textPosition2->text = std::to_string(meterArrowPos2);
}

void InfoPanelCrane::InMeter() {
    // Holding the counters at 0 lets a mechanism run against its end stop and still read exactly
    // "0", which the interlock needs.
    meterArrowPos1 = math::clamp(meterArrowPos1, 0, kMeterArrowPos1Max);
    meterArrowPos2 = math::clamp(meterArrowPos2, 0, kMeterArrowPos2Max);
    panelArrowPos1->color = meterArrowPos1 > 0 ? kWhite : kZeroColor;
    panelArrowPos2->color = meterArrowPos2 > 0 ? kWhite : kZeroColor;
}

void InfoPanelCrane::PanelCrane() {
    // Taken before the flip below: true on the first call shows the parts, false on the second
    // hides them.
    const bool show = panelCrane_Script;
    panelCraneIm->setEnabled(show);
    panelCraneRot->setEnabled(show);
    panelArrowPos1->setEnabled(show);
    panelArrowPos2->setEnabled(show);
    textRotation->setEnabled(show);
    textPosition1->setEnabled(show);
    textPosition2->setEnabled(show);
    textStartCrane->setEnabled(show);
    panelCrane_Script = !panelCrane_Script;
}

void InfoPanelCrane::IconPanelCrane() {
    const bool show = IconPanelPrane_Bool;
    panelCraneImage->setEnabled(show);
    panelCraneBot->setEnabled(show);
    IconPanelPrane_Bool = !IconPanelPrane_Bool;
}

void InfoPanelCrane::StartCraneText() {
    if (startCraneText_Bool) {
        // Only the letter changes here; whether it is visible is up to PanelCrane.
        textStartCrane->text = "D";
        startCraneText_Bool = false;
    } else {
        textStartCrane->text = "P";
        startCraneText_Bool = true;
    }
}

} // namespace jobsite::game
