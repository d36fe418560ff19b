/*
 * Picks one answer per frame from those passed to tell, shows it as a sentence, and hides it when
 * its time is up. The frame number, rank and distance of the standing answer decide whether a
 * later one replaces it, and the time it was shown drives the hiding in update.
 */
#include "game/vehicles/CouplingNotice.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <cmath>
#include <cstdio>

namespace jobsite::game {

namespace {
// Farther than this the player is not trying for this trailer's kingpin at all.
constexpr float kNearMetres = 15.0f;
} // namespace

void CouplingNotice::describe(Describe& d) {
    d.field("showSeconds", showSeconds);
}

void CouplingNotice::start() {
    show(false);
}

// Switches the image and text components, not their objects, so update keeps running while the
// line is hidden.
void CouplingNotice::show(bool on) {
    if (auto* plate = object().getComponent<UIImage>()) {
        plate->setEnabled(on);
    }
    if (auto* text = getComponentInChildren<UIText>()) {
        text->setEnabled(on);
    }
}

void CouplingNotice::tell(Answer answer, float metresOff, bool coupled) {
    const int now = Time::frameCount();
    // Ranking applies only within one frame; an answer in a later frame replaces even a more
    // telling one. For two NotUnder answers at 6 m and 2 m, the 2 m one stands in either order,
    // and on a tie the first stays.
    if (frame_ == now) {
        // Several trailers answer one press: the telling one wins, then the nearest.
        if (answer < answer_ || (answer == answer_ && metresOff >= metresOff_)) {
            return;
        }
    }
    frame_ = now;
    answer_ = answer;
    metresOff_ = metresOff;
    shownAt_ = Time::realtimeSinceStartup();
    if (auto* text = getComponentInChildren<UIText>()) {
        text->text = sentence(answer, metresOff, coupled);
    }
    show(true);
}

void CouplingNotice::update() {
    // Measured in real time, so the line also goes away while game time is paused.
    if (shownAt_ < 0 || Time::realtimeSinceStartup() - shownAt_ < showSeconds) {
        return;
    }
    shownAt_ = -1;
    show(false);
}

std::string CouplingNotice::shown() const {
    const auto* text = getComponentInChildren<UIText>();
    return text && text->enabled() ? text->text : std::string();
}

std::string CouplingNotice::sentence(Answer answer, float metresOff, bool coupled) {
    switch (answer) {
    case Answer::Coupled:
        return "Coupled";
    case Answer::Uncoupled:
        return "Uncoupled";
    case Answer::EngineOff:
        return coupled ? "Start the engine to uncouple" : "Start the engine to couple";
    case Answer::AlreadyTowing:
        return "Already coupled: uncouple the trailer in tow first";
    case Answer::NotUnder:
        break;
    }
    // Only NotUnder gets here. At 15 m exactly the distance is still given; beyond that, or when
    // it is not finite, the general advice is.
    if (!std::isfinite(metresOff) || metresOff > kNearMetres) {
        return "No trailer here: back the fifth wheel under a trailer's kingpin";
    }
    char line[96];
    std::snprintf(line, sizeof line,
                  "Not under the kingpin: %.1f m to go, back until the sign lights", metresOff);
    return line;
}

} // namespace jobsite::game
