/*
 * Turns key presses into hinge movements for four parts. The start step takes each part's pose as
 * its target; after that a press turns the target and flips the closed flag, and every frame
 * glides all parts towards their targets. Doors and windows share one loop.
 */
#include "game/vehicles/Cabin.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/options/KeyBindings.h"
#include "game/vehicles/HingeGlide.h"

#include <array>

namespace jobsite::game {

void Cabin::describe(Describe& ds) {
    ds.field("Door_Left", Door_Left);
    ds.field("Door_Right", Door_Right);
    ds.field("Window_Left", Window_Left);
    ds.field("Window_Right", Window_Right);
    ds.field("keyLeftDoor", keyLeftDoor);
    ds.field("keyRightDoor", keyRightDoor);
    ds.field("keyLeftWindow", keyLeftWindow);
    ds.field("keyRightWindow", keyRightWindow);
    ds.field("angelFB_LeftDoor", angelFB_LeftDoor);
    ds.field("angelFB_RightDoor", angelFB_RightDoor);
    ds.field("angelFB_LeftWindow", angelFB_LeftWindow);
    ds.field("angelFB_RightWindow", angelFB_RightWindow);
    ds.field("tRotationLeft_Door", tRotationLeft_Door);
    ds.field("tRotationRight_Door", tRotationRight_Door);
    ds.field("tRotationLeft_Window", tRotationLeft_Window);
    ds.field("tRotationRight_Window", tRotationRight_Window);
    ds.field("a", a);
    ds.field("b", b);
    ds.field("c", c);
    ds.field("d", d);
    ds.field("smooth", smooth);
    ds.field("sound_Door", sound_Door);
    ds.field("doorS", doorS);
}

void Cabin::awake() {
    KeyBindings::applyStored(*this);
}

// The pose found here counts as closed while a to d are true, and it replaces any target set
// through describe.
void Cabin::start() {
    tRotationLeft_Door = Door_Left->localRotation();
    tRotationRight_Door = Door_Right->localRotation();
    tRotationLeft_Window = Window_Left->localRotation();
    tRotationRight_Window = Window_Right->localRotation();
    sound_Door = object().getComponent<AudioSource>();
}

void Cabin::update() {
    // Target and closed are references, so the loops below write the fields themselves; key and
    // angle are copied afresh each frame.
    const std::array<Part, 4> parts{{
        {Door_Left, keyLeftDoor, angelFB_LeftDoor, tRotationLeft_Door, a},
        {Door_Right, keyRightDoor, angelFB_RightDoor, tRotationRight_Door, b},
        {Window_Left, keyLeftWindow, angelFB_LeftWindow, tRotationLeft_Window, c},
        {Window_Right, keyRightWindow, angelFB_RightWindow, tRotationRight_Window, d},
    }};
    for (const Part& p : parts) {
        if (Input::getKeyDown(p.key)) {
            // Turning the target, not the current pose, lets opening and closing cancel: +70 then
            // -70 degrees ends where it began, even when pressed mid-glide. This holds only if the
            // angle is unchanged between the two presses.
            p.target = turnTarget(p.target, p.closed ? p.angle : -p.angle, math::kUp);
            p.closed = !p.closed;
            sound_Door->playOneShot(doorS, 0.7f);
        }
    }
    for (const Part& p : parts) {
        // With smooth 0.3 and a 0.02 s frame, a part covers 0.3 × 10 × 0.02 = 0.06 of its
        // remaining turn.
        glideTowards(*p.part, p.target, smooth);
    }
}

} // namespace jobsite::game
