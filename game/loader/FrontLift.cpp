/*
 * Slides two feet between stored local positions, each from its own three-key group polled once a
 * frame. Held keys call the step methods, which hand the foot, its end position and the shared
 * speed to slideStep. Both groups pitch one sound source, borrowed from the rear arm.
 */
#include "game/loader/FrontLift.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/loader/LoaderMotion.h"
#include "game/loader/RearArron.h"
#include "game/options/KeyBindings.h"

namespace jobsite::game {

void FrontLift::describe(Describe& d) {
    d.field("targetA_L", targetA_L);
    d.field("targetB_R", targetB_R);
    d.field("speed", speed);
    d.field("KeyFOR_L", KeyFOR_L);
    d.field("KeyAB_L", KeyAB_L);
    d.field("KeyBAK_L", KeyBAK_L);
    d.field("forwardPos_L", forwardPos_L);
    d.field("rearPos_L", rearPos_L);
    d.field("KeyFOR_R", KeyFOR_R);
    d.field("KeyAB_R", KeyAB_R);
    d.field("KeyBAK_R", KeyBAK_R);
    d.field("forwardPos_R", forwardPos_R);
    d.field("rearPos_R", rearPos_R);
    d.field("soundG", soundG);
}

void FrontLift::awake() {
    KeyBindings::applyStored(*this, KeyBindings::kLoader);
}

void FrontLift::start() {
    if (!soundG) {
        logLine(path() + ": no rear arm set for the working sound; it stays as it is");
    }
}

void FrontLift::update() {
    // Looked up every frame because the rear arm fills audioF in its own start; this way the order
    // of the two starts doesn't matter.
    const Ref<AudioSource> sound = soundG ? soundG->audioF : Ref<AudioSource>();
    loader::keyGroup(
        KeyAB_L, KeyFOR_L, KeyBAK_L, [this] { FrontliftupL(); }, [this] { FrontliftdowenL(); },
        sound);
    loader::keyGroup(
        KeyAB_R, KeyFOR_R, KeyBAK_R, [this] { FrontliftupR(); }, [this] { FrontliftdowenR(); },
        sound);
}

// With speed 0.5 and a frame of 0.02 s the foot moves 0.01 units, and repeated calls end on the
// stored position, not past it.
void FrontLift::FrontliftupL() {
    loader::slideStep(*targetA_L, forwardPos_L, speed);
}
void FrontLift::FrontliftdowenL() {
    loader::slideStep(*targetA_L, rearPos_L, speed);
}
void FrontLift::FrontliftupR() {
    loader::slideStep(*targetB_R, forwardPos_R, speed);
}
void FrontLift::FrontliftdowenR() {
    loader::slideStep(*targetB_R, rearPos_R, speed);
}

} // namespace jobsite::game
