/*
 * Shows the load indicator's figures on the cab panel: texts, a coloured bar and the hook camera's
 * view. start() fills in refs left empty, and lateUpdate() then follows the panel face, showing or
 * hiding its groups and rewriting the readouts while the face is on. It computes no load or rating
 * itself, just formats what the indicator holds.
 */
#include "game/crane/LoadMomentDisplay.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/crane/CraneController.h"
#include "game/crane/HookCamera.h"
#include "game/crane/LoadMomentIndicator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace jobsite::game {
namespace {

// Text refs are optional: a panel without one of the readouts skips it.
void write(const Ref<UIText>& t, const std::string& s) {
    if (t) {
        t->text = s;
    }
}

std::string format(const char* fmt, float v) {
    // snprintf cuts the result to 31 characters plus the terminator, so a longer format would lose
    // its end rather than overrun the buffer.
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, static_cast<double>(v));
    return buf;
}

} // namespace

void LoadMomentDisplay::describe(Describe& d) {
    d.field("indicator", indicator);
    d.field("hookCamera", hookCamera);
    d.field("panelFace", panelFace);
    d.field("group", group);
    d.field("barFill", barFill);
    d.field("barLength", barLength);
    d.field("barFullPercent", barFullPercent);
    d.field("loadText", loadText);
    d.field("radiusText", radiusText);
    d.field("boomText", boomText);
    d.field("capacityText", capacityText);
    d.field("percentText", percentText);
    d.field("hookView", hookView);
    d.field("hookText", hookText);
    d.field("green", green);
    d.field("amber", amber);
    d.field("red", red);
    d.handler("HookCameraOnOff", &LoadMomentDisplay::HookCameraOnOff);
}

void LoadMomentDisplay::start() {
    // A ref already set is kept; the scene search is a fallback and may find nothing, which
    // lateUpdate() allows for.
    if (!indicator) {
        indicator = findFirst<LoadMomentIndicator>();
    }
    if (!hookCamera) {
        hookCamera = findFirst<HookCamera>();
    }
}

std::string LoadMomentDisplay::tonnes(float kg) {
    return format("%.2f t", kg / 1000);
}

std::string LoadMomentDisplay::metres(float m) {
    return format("%.1f m", m);
}

std::string LoadMomentDisplay::standing(const LoadMomentIndicator& lmi) {
    if (lmi.outriggersSet) {
        return "";
    }
    // Legs down with the beams in still rates as on wheels: say what is missing, not what is
    // plainly untrue.
    const CraneController* crane = lmi.crane.get();
    // With no crane to ask, the text falls back to " ON WHEELS".
    return crane && crane->legsDown() ? " BEAMS IN" : " ON WHEELS";
}

void LoadMomentDisplay::HookCameraOnOff() {
    if (hookCamera) {
        hookCamera->HookCameraOnOff();
    }
}

void LoadMomentDisplay::lateUpdate() {
    const bool shown = panelFace && panelFace->enabled();
    // setActive() is called just when the state differs, not on each frame.
    if (group && group->activeSelf() != shown) {
        group->setActive(shown);
    }
    const bool hookShown = shown && hookCamera && hookCamera->on;
    if (hookView && hookView->activeSelf() != hookShown) {
        hookView->setActive(hookShown);
    }
    // This comes after the switching above, so the groups are still hidden when the panel goes
    // dark. The texts keep their last values until it is shown again.
    if (!shown || !indicator) {
        return;
    }
    const LoadMomentIndicator& lmi = *indicator;
    write(loadText, "LOAD " + tonnes(lmi.load));
    write(radiusText, "RADIUS " + metres(lmi.radius));
    // Rounded first, so a level boom does not read "-0".
    const float angle = std::round(lmi.boomAngle) + 0.0f;
    // The rounded angle can be negative zero, as for -0.3; the + 0.0f turned it into plain zero
    // before formatting.
    write(boomText, "BOOM " + metres(lmi.boomLength) + format("  %.0f\u00b0", angle));
    write(capacityText, "RATED " + tonnes(lmi.capacity) + standing(lmi));
    // At the cap the figure no longer tells how far over the load is, so a word replaces it.
    write(percentText, lmi.percent >= LoadMomentIndicator::kMaxPercent
                           ? std::string("OVER")
                           : format("%.0f %%", lmi.percent));
    if (barFill) {
        // The colour follows the indicator's level, not the percentage, so no thresholds are
        // repeated here.
        const Color c = lmi.level == LoadMomentLevel::Red     ? red
                        : lmi.level == LoadMomentLevel::Amber ? amber
                                                              : green;
        barFill->color = c;
        if (auto* rect = barFill->object().getComponent<UIRect>()) {
            // With barFullPercent at 120, a load of 60 % fills half of barLength; anything past
            // 120 stays at full length.
            rect->sizeDelta.x = barLength * std::clamp(lmi.percent / barFullPercent, 0.0f, 1.0f);
        }
    }
    // hookShown already implies a live hookCamera, so it is used without another test.
    if (hookShown) {
        write(hookText, "HOOK " + metres(hookCamera->hookHeight) + " ABOVE GROUND   RADIUS " +
                            metres(lmi.radius));
    }
}

} // namespace jobsite::game
