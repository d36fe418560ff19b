#pragma once
// The one orbit algorithm the cameras share: mouse look around a target point, scroll zoom and
// the pointer key that freezes the look and frees the pointer. Once per frame, in lateUpdate;
// the gains are per frame (no frame time), so the orbit turns faster at higher frame rates.
#include "engine/input/KeyCode.h"

namespace jobsite {
class Transform;
}

namespace jobsite::game::orbit {

inline constexpr float kXSpeed = 250; // yaw gain the pointer key restores
inline constexpr float kYSpeed = 120; // pitch gain the pointer key restores

// Wraps once (below -360 adds 360, then above 360 takes 360 away), then limits to [min, max].
float clampAngle(float angle, float min, float max);

struct Look {
    float& x; // yaw, degrees, never wrapped
    float& y; // pitch, degrees
    float& xSpeed;
    float& ySpeed;
    float yMin;
    float yMax;
};

// Turns the look by this frame's mouse axes (unless `turn` is false) and puts `camera`
// `distance` behind `target` along the look.
void follow(Transform& camera, const Transform& target, Look look, float distance,
            bool turn = true);

// Scroll away from the player zooms in by one unit, toward the player out by one; no limits.
void zoom(float& distance);

// Key down: freezes the look (both gains 0) and, when `pointer`, frees and shows the pointer.
// Key up: restores the default gains and, when `pointer`, locks and hides it again.
void pointerKey(KeyCode key, float& xSpeed, float& ySpeed, bool pointer);

// Escape frees the pointer whatever else is bound, so a locked pointer never traps the player;
// the next left click in the window locks it again. `freed` remembers that Escape let it go;
// the pointer key's release, which locks the pointer itself, forgets it.
void escapeFrees(bool& freed, KeyCode pointerKey, float& xSpeed, float& ySpeed);

// The desktop pointer, for cameras that leave it free at start: it stays free over the HUD and
// while a pointer panel is open; a left click into the world captures it, Escape frees it, the
// pointer key frees it while held (capturing it again on release only if it was captured).
// Returns whether this frame's mouse movement turns the view: while captured, or while the
// right or middle button is held. `relock` remembers the pointer key's press.
bool desktopPointer(bool& relock, KeyCode pointerKey);

} // namespace jobsite::game::orbit
