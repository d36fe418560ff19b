#include "game/loader/KeyedJoint.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/loader/LoaderMotion.h"
#include "game/loader/RearArron.h"
#include "game/options/KeyBindings.h"

namespace jobsite::game {

void KeyedJoint::describeShared(Describe& d) {
    d.field("KeyFOR", KeyFOR);
    d.field("KeyAB", KeyAB);
    d.field("KeyBAK", KeyBAK);
    d.field("speed", speed);
    d.field("minValue", minValue);
    d.field("maxValue", maxValue);
    d.field("myRotation", myRotation);
}

void KeyedJoint::awake() {
    KeyBindings::applyStored(*this);
}

void KeyedJoint::start() {
    myRotation = joint()->localEulerAngles();
    if (!workSound()) {
        logLine(path() + ": no rear arm set for the working sound; it stays as it is");
    }
}

void KeyedJoint::update() {
    const Ref<RearArron>& rear = workSound();
    loader::keyGroup(
        KeyAB, KeyFOR, KeyBAK, [this] { forwardStep(); }, [this] { backStep(); },
        rear ? rear->audioF : Ref<AudioSource>());
}

void KeyedJoint::lateUpdate() {
    loader::aimRamPair(ramEnd1(), ramEnd2());
}

void KeyedJoint::turn(float sign) {
    loader::jointStep(*joint(), myRotation, axis(), sign, speed, minValue, maxValue);
}

} // namespace jobsite::game
