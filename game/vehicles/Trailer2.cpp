/*
 * Opens and closes three trailer covers with one key. A press only moves the target rotations, and
 * update glides the covers towards them every frame, so the motion carries on after the press.
 */
#include "game/vehicles/Trailer2.h"

#include "engine/input/Input.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/HingeGlide.h"

namespace jobsite::game {

namespace {
const Vec3 kLeft{-1, 0, 0};
}

void Trailer2::describe(Describe& d) {
    d.field("keyControllerScript", keyControllerScript);
    d.field("cover0", cover0);
    d.field("cover1", cover1);
    d.field("cover2", cover2);
    d.field("angelFB_coverLeft", angelFB_coverLeft);
    d.field("angelFB_coverRight", angelFB_coverRight);
    d.field("angelFB_coverBack", angelFB_coverBack);
    d.field("smooth", smooth);
    d.field("tRotation_coverLeft", tRotation_coverLeft);
    d.field("tRotation_coverRight", tRotation_coverRight);
    d.field("tRotation_coverBack", tRotation_coverBack);
    d.field("a", a);
}

void Trailer2::start() {
    // The targets begin at the covers' placed rotations, so the gliding in update leaves them
    // still until the first press.
    tRotation_coverLeft = cover0->localRotation();
    tRotation_coverRight = cover1->localRotation();
    tRotation_coverBack = cover2->localRotation();
}

void Trailer2::update() {
    if (Input::getKeyDown(keyControllerScript->openTrailer)) {
        // Opening swings the side covers out about the length and drops the back one.
        const float sign = a ? 1.0f : -1.0f;
        // Each target is turned from the previous target, not from the cover's present rotation,
        // so a press in mid-glide reverses cleanly. The sign flips with every press: an angle of
        // 90 gives this cover -90 and then +90, and the right cover the mirror image.
        tRotation_coverLeft =
            turnTarget(tRotation_coverLeft, -sign * angelFB_coverLeft, math::kForward);
        tRotation_coverRight =
            turnTarget(tRotation_coverRight, sign * angelFB_coverRight, math::kForward);
        tRotation_coverBack = turnTarget(tRotation_coverBack, -sign * angelFB_coverBack, kLeft);
        a = !a;
    }
    glideTowards(*cover0, tRotation_coverLeft, smooth);
    glideTowards(*cover1, tRotation_coverRight, smooth);
    glideTowards(*cover2, tRotation_coverBack, smooth);
}

} // namespace jobsite::game
