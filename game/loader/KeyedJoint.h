#pragma once
// What FrontBucket and Ticks share: one joint turned about a chosen Euler axis within limits
// by one keyboard group, one ram pair aimed after every frame, and the rear arm's working sound
// pitched while it moves. Each subclass names its own fields and steps.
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
    // The fields both share, under their common names.
    void describeShared(Describe& d);
    // One frame's turn, forward (+1) or back (-1).
    void turn(float sign);

    virtual Ref<Transform>& joint() = 0;
    virtual Ref<Transform>& ramEnd1() = 0;
    virtual Ref<Transform>& ramEnd2() = 0;
    virtual Ref<RearArron>& workSound() = 0;
    virtual int axis() const = 0;
    virtual void forwardStep() = 0;
    virtual void backStep() = 0;
};

} // namespace jobsite::game
