#pragma once
// The rear bucket's thumb, on one key group. Its ram pair follows after every frame; the rear arm's
// working sound rises while it turns.
#include "game/loader/KeyedJoint.h"

namespace jobsite::game {

class Ticks : public KeyedJoint {
public:
    Ticks() { bind({&target_Ticks, &Piston1A, &Piston2A, &soundR, &myRotAxis}); }

    void describe(Describe& d) override;

    void Ticksup();
    void Ticksdowen();

    Ref<Transform> Piston1A, Piston2A;  // the ram's ends; either may be empty
    Ref<Transform> target_Ticks;        // the joint
    RotAxis myRotAxis = RotAxis::XAxis; // other numbers from content turn nothing
    Ref<RearArron> soundR;              // whose audioF is pitched
};

} // namespace jobsite::game
