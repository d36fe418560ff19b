#pragma once
// The front bucket's own joint (the clam of a four-in-one bucket), on one key group. Its ram pair
// follows after every frame; the rear arm's working sound rises while it turns.
#include "game/loader/KeyedJoint.h"

namespace jobsite::game {

class FrontBucket : public KeyedJoint {
public:
    enum class RotAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

    void describe(Describe& d) override;

    void Frontbucketfor();
    void Frontbucketrea();

    Ref<Transform> Pis1T, Pis2T;        // the ram's ends; either may be empty
    Ref<Transform> target;              // the joint
    RotAxis myRotAxis = RotAxis::XAxis; // other numbers from content turn nothing
    Ref<RearArron> soundT;              // whose audioF is pitched

protected:
    Ref<Transform>& joint() override { return target; }
    Ref<Transform>& ramEnd1() override { return Pis1T; }
    Ref<Transform>& ramEnd2() override { return Pis2T; }
    Ref<RearArron>& workSound() override { return soundT; }
    int axis() const override { return static_cast<int>(myRotAxis); }
    void forwardStep() override { Frontbucketfor(); }
    void backStep() override { Frontbucketrea(); }
};

const EnumNames& enumNames(FrontBucket::RotAxis);

} // namespace jobsite::game
