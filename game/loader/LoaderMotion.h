#pragma once
// The small motions the loader's behaviours share: a straight slide between stored local
// positions, a joint turned about one of its Euler axes within limits, a hydraulic ram pair
// aimed end to end, and the working sound's pitch.
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Ref.h"

namespace jobsite {
class AudioSource;
class Component;
class Transform;
} // namespace jobsite

namespace jobsite::game::loader {

inline constexpr float kWorkingPitch = 1.14f; // while a part moves by key
inline constexpr float kRestPitch = 1.0f;     // after a forward or back key comes up

// One frame's move of `part`'s local position toward `target` at `speed` units per second of
// frame time; lands exactly on the target when no farther than one frame's travel.
void slideStep(Transform& part, Vec3 target, float speed);

// One frame's turn of the Euler component `axis` (0 x, 1 y, 2 z) of `angles` by `sign` x speed
// x frame time, clamped to [min, max]; any other axis leaves the angles as they are. The
// joint's local rotation is rewritten from `angles` in both cases.
void jointStep(Transform& joint, Vec3& angles, int axis, float sign, float speed, float min,
               float max);

// Each end turns its forward axis toward the other, keeping its own up; positions stay. A pair
// with an end missing is skipped.
void aimRamPair(const Ref<Transform>& end1, const Ref<Transform>& end2);

// Sets the pitch when there is a source; a missing one was reported at start.
void setPitch(const Ref<AudioSource>& sound, float pitch);

// One frame of a keyboard group: hold + forward runs the forward step, hold + back the back
// step (both in one frame when all three are held), each raising the pitch of `sound`; a
// forward or back key coming up brings the pitch back to rest. Returns whether the forward
// step ran.
template <class Forward, class Back>
bool keyGroup(KeyCode hold, KeyCode forward, KeyCode back, Forward&& forwardStep, Back&& backStep,
              const Ref<AudioSource>& sound) {
    bool forwardRan = false;
    if (Input::getKey(hold) && Input::getKey(forward)) {
        forwardStep();
        setPitch(sound, kWorkingPitch);
        forwardRan = true;
    } else if (Input::getKeyUp(forward)) {
        setPitch(sound, kRestPitch);
    }
    if (Input::getKey(hold) && Input::getKey(back)) {
        backStep();
        setPitch(sound, kWorkingPitch);
    } else if (Input::getKeyUp(back)) {
        setPitch(sound, kRestPitch);
    }
    return forwardRan;
}

// The audio source on `owner`'s own object, or empty with one log line naming `who`.
Ref<AudioSource> ownWorkSound(const Component& owner, const char* who);

} // namespace jobsite::game::loader
