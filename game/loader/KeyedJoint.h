#pragma once
// What FrontBucket and Ticks share: one joint turned about a chosen Euler axis within limits
// by one keyboard group, one ram pair aimed after every frame, and the rear arm's working sound
// pitched while it moves. Each subclass keeps its own fields under its content's names and
// binds them here once it is built.
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite {
class Transform;
} // namespace jobsite

namespace jobsite::game {

class RearArron;

class KeyedJoint : public Behaviour {
public:
    enum class RotAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

    // The player's stored bindings of these keys go over the content's.
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    KeyCode KeyFOR = KeyCode::None, KeyAB = KeyCode::None, KeyBAK = KeyCode::None;
    float speed = 0;                  // degrees per second
    float minValue = 0, maxValue = 0; // degrees
    Vec3 myRotation{0, 0, 0};         // the joint's local Euler angles, taken at start

protected:
    // The subclass's own fields for the joint, its ram's ends, the rear arm and the axis.
    struct Parts {
        Ref<Transform>* joint;
        Ref<Transform>* ramEnd1;
        Ref<Transform>* ramEnd2;
        Ref<RearArron>* workSound;
        RotAxis* axis; // other numbers from content turn nothing
    };
    // From the subclass's constructor, once its fields exist.
    void bind(Parts parts) { parts_ = parts; }
    // The fields both share, under their common names.
    void describeShared(Describe& d);
    // One frame's turn, forward (+1) or back (-1).
    void turn(float sign);

private:
    Parts parts_{};
};

const EnumNames& enumNames(KeyedJoint::RotAxis);

} // namespace jobsite::game
