#pragma once
// The rear bucket's thumb, on one key group. Its ram pair follows after every frame; the rear arm's
// working sound rises while it turns.
#include "game/loader/KeyedJoint.h"

namespace jobsite::game {

class Ticks : public KeyedJoint {
public:
    enum class RotAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

    void describe(Describe& d) override;

    void Ticksup();
    void Ticksdowen();

    Ref<Transform> Piston1A, Piston2A;  // the ram's ends; either may be empty
    Ref<Transform> target_Ticks;        // the joint
    RotAxis myRotAxis = RotAxis::XAxis; // other numbers from content turn nothing
    Ref<RearArron> soundR;              // whose audioF is pitched

protected:
    Ref<Transform>& joint() override { return target_Ticks; }
    Ref<Transform>& ramEnd1() override { return Piston1A; }
    Ref<Transform>& ramEnd2() override { return Piston2A; }
    Ref<RearArron>& workSound() override { return soundR; }
    int axis() const override { return static_cast<int>(myRotAxis); }
    void forwardStep() override { Ticksup(); }
    void backStep() override { Ticksdowen(); }
};

const EnumNames& enumNames(Ticks::RotAxis);

} // namespace jobsite::game
