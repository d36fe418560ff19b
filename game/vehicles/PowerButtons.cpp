/*
 * Mirrors the engine and crane power state on button images and explains refused presses in a
 * short notice. update recolours the images from the power behaviour's flags each frame, so no
 * event is needed when an engine starts or stops. The press handlers repeat the refusal tests of
 * ONOFFTruckCrane and write nothing to it; a condition changed there has to be changed here too.
 * All messages go through notify, and update counts their time down.
 */
#include "game/vehicles/PowerButtons.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/crane/CraneController.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "game/vehicles/Trailer.h"

namespace jobsite::game {

void PowerButtons::describe(Describe& d) {
    d.field("power", power);
    d.field("truckEngine", truckEngine);
    d.field("craneEngine", craneEngine);
    d.field("craneOn", craneOn);
    d.field("craneOff", craneOff);
    d.field("noticePanel", noticePanel);
    d.field("notice", notice);
    d.field("runningColor", runningColor);
    d.field("stoppedColor", stoppedColor);
    d.field("selectedColor", selectedColor);
    d.field("unselectedColor", unselectedColor);
    d.field("noticeSeconds", noticeSeconds);
    d.handler("TruckEnginePressed", &PowerButtons::TruckEnginePressed);
    d.handler("CraneEnginePressed", &PowerButtons::CraneEnginePressed);
    d.handler("TrailerMenuPressed", &PowerButtons::TrailerMenuPressed);
    d.handler("Trailer2Pressed", &PowerButtons::Trailer2Pressed);
}

// update hides the panel only at the end of a countdown, so a panel saved as visible would
// otherwise stay up.
void PowerButtons::start() {
    if (noticePanel) {
        noticePanel->setActive(false);
    }
}

void PowerButtons::update() {
    // power and its key table are used without a test and must be bound, unlike the images.
    const ONOFFTruckCrane& p = *power;
    // A truck's own panel has its engine button only.
    if (UIImage* image = truckEngine.get()) {
        image->color = p.startTruck_Bool ? stoppedColor : runningColor;
    }
    if (UIImage* image = craneEngine.get()) {
        image->color = p.startCrane_Bool ? stoppedColor : runningColor;
    }
    const CraneController* crane = p.craneControllerScript.get();
    // Without a crane controller this is false, and the off button shows as selected.
    const bool powered = crane && crane->onOffCrane_Bool;
    if (craneOn && craneOff) {
        craneOn->color = powered ? selectedColor : unselectedColor;
        craneOff->color = powered ? unselectedColor : selectedColor;
    }

    // The power behaviour reads the same key this frame and ignores it in these states.
    if (Input::getKeyDown(p.keyControllerScript->onOffCrane)) {
        if (p.startCrane_Bool) {
            notify("Start the crane engine first");
        } else if (!p.checkOoOffCraneTruck) {
            notify("Park the hook first");
        }
    }

    if (noticeLeft_ > 0) {
        // Unscaled time lets the notice run out even while game time is stopped.
        noticeLeft_ -= Time::unscaledDeltaTime();
        if (noticeLeft_ <= 0 && noticePanel) {
            noticePanel->setActive(false);
        }
    }
}

// The same case in which StartTruck returns early: this engine off, the other one running. A press
// that stops the truck gives no notice.
void PowerButtons::TruckEnginePressed() {
    if (power->startTruck_Bool && !power->onBlockCrane_Bool) {
        notify("Stop the crane engine first");
    }
}

void PowerButtons::CraneEnginePressed() {
    if (power->startCrane_Bool && !power->onBlockTruck_Bool) {
        notify("Stop the truck engine first");
    }
}

// Depends on running before the click. With the icon shown and the truck off, a click hides it;
// read afterwards, OnImageOnTraile2 would be true and the notice would appear wrongly.
void PowerButtons::TrailerMenuPressed() {
    if (power->OnImageOnTraile2 && power->startTruck_Bool) {
        notify("Start the truck engine first");
    }
}

void PowerButtons::Trailer2Pressed() {
    if (!power->OnTrailer2_Bool) {
        return; // hiding the second trailer always works
    }
    // With both conditions unmet only the engine notice appears; the trailer's turn comes at the
    // next press.
    if (power->startTruck_Bool) {
        notify("Start the truck engine first");
    } else if (const Trailer* first = power->trailerTruck.get();
               first && !first->key_joinTrailer_Bool) {
        notify("Uncouple the trailer first");
    }
}

// A new message replaces the one on show and restarts the full time. noticeSeconds has to be above
// zero, as update hides the panel only when a countdown runs out.
void PowerButtons::notify(const std::string& message) {
    if (!notice || !noticePanel) {
        return;
    }
    notice->text = message;
    noticePanel->setActive(true);
    noticeLeft_ = noticeSeconds;
}

} // namespace jobsite::game
