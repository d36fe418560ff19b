#pragma once
// The one orbit algorithm the cameras share: mouse look around a target point, scroll zoom and
// the pointer key that freezes the look and frees the pointer. Once per frame, in lateUpdate;
// the gains are per frame (no frame time), so the orbit turns faster at higher frame rates.
#include "engine/core/Math.h"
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
    float ahead = 0; // metres ahead of the target, level, that the view centres on
};

// Where a camera sees its target: the one place the cameras read a target's pose.
struct TargetPose {
    Vec3 position{0, 0, 0};
    Quat rotation = math::identity();
};
TargetPose targetPose(const Transform& target);

// What a following camera keeps between frames for the player's desktop aids: coming round
// behind the machine it follows, and being pulled in front of whatever stands in its way.
struct Chase {
    bool comeRound = true;    // this camera follows a driven machine (not the crane's work)
    float shownDistance = -1; // metres from the target after the pull-in; < 0 before a frame
    float lift = 0;           // degrees the view is raised over what stands close behind
    float roof = -1;          // degrees the view may climb to under a roof; < 0 before a frame
    float stillSeconds = 0;   // game seconds since the last look input
    const Transform* target = nullptr; // followed last frame; a new one starts afresh
    Vec3 lastTarget{0, 0, 0};
};

inline constexpr float kComeRoundDelay = 1.5f; // seconds without look input
inline constexpr float kComeRoundSpeed = 1.0f; // m/s the target must move at
inline constexpr float kComeRoundTime = 0.6f;  // seconds: the time constant of the turn
inline constexpr float kPullOutTime = 0.35f;   // seconds: easing back out once clear
inline constexpr float kRoomy = 6;             // metres: pulled in closer, the view is raised
inline constexpr float kLiftStep = 10;         // degrees per pitch tried when raising it
inline constexpr float kLiftTime = 0.3f;       // seconds: the time constant of raise and fall
inline constexpr float kRoofReach = 6;         // metres over the target a roof is looked under
inline constexpr float kRoofMargin = 0.6f;     // metres kept between the camera and a roof
inline constexpr float kAheadMargin = 1;       // metres the view's centre keeps from a wall ahead

// Turns the look by this frame's mouse axes (unless `turn` is false), scaled by the player's
// sensitivity, and puts `camera` `distance` behind `target` along the look. With a `chase`,
// the look also comes round behind a moving target after kComeRoundDelay without look input
// (when the player's setting allows), and the camera stands no farther than its view is clear.
// When that would bring it within kRoomy of the target (into the machine it follows), the view
// is raised, by as little as clears it, over what stands behind; the player's own pitch stays.
void follow(Transform& camera, const Transform& target, Look look, float distance, bool turn = true,
            Chase* chase = nullptr);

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
