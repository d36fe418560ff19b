/*
 * Turns one joint by key within limits, working through pointers to the subclass's fields, which
 * bind() must have set before start runs. The turn changes the angles kept in myRotation and
 * writes them to the joint; lateUpdate then aims the rams at where the joint ended up.
 */
#include "game/loader/KeyedJoint.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/loader/LoaderMotion.h"
#include "game/loader/RearArron.h"
#include "game/options/KeyBindings.h"

namespace jobsite::game {

const EnumNames& enumNames(KeyedJoint::RotAxis) {
    static const EnumNames names{{"XAxis", 0}, {"YAxis", 1}, {"ZAxis", 2}};
    return names;
}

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
    KeyBindings::applyStored(*this, KeyBindings::kLoader);
}

void KeyedJoint::start() {
    // Replaces any value from content. Later turns build on this copy, since Euler angles read
    // back from a rotation can come in another equivalent form and upset the clamp.
    myRotation = (*parts_.joint)->localEulerAngles();
    if (!*parts_.workSound) {
        logLine(path() + ": no rear arm set for the working sound; it stays as it is");
    }
}

void KeyedJoint::update() {
    const Ref<RearArron>& rear = *parts_.workSound;
    loader::keyGroup(
        KeyAB, KeyFOR, KeyBAK, [this] { turn(1); }, [this] { turn(-1); },
        rear ? rear->audioF : Ref<AudioSource>());
}

void KeyedJoint::lateUpdate() {
    loader::aimRamPair(*parts_.ramEnd1, *parts_.ramEnd2);
}

void KeyedJoint::turn(float sign) {
    loader::jointStep(**parts_.joint, myRotation, static_cast<int>(*parts_.axis), sign, speed,
                      minValue, maxValue);
}

} // namespace jobsite::game
