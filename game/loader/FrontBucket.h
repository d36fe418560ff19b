#pragma once
// The front bucket's own joint (the clam of a four-in-one bucket), on one key group. Its ram pair
// follows after every frame; the rear arm's working sound rises while it turns.
#include "game/loader/KeyedJoint.h"

namespace jobsite::game {

class FrontBucket : public KeyedJoint {
public:
    FrontBucket() { bind({&target, &Pis1T, &Pis2T, &soundT, &myRotAxis}); }

    void describe(Describe& d) override;

    void Frontbucketfor();
    void Frontbucketrea();

    Ref<Transform> Pis1T, Pis2T;        // the ram's ends; either may be empty
    Ref<Transform> target;              // the joint
    RotAxis myRotAxis = RotAxis::XAxis; // other numbers from content turn nothing
    Ref<RearArron> soundT;              // whose audioF is pitched
};

} // namespace jobsite::game
