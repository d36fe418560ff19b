#pragma once
// A wheel's suspension spring.
#include "engine/scene/Describe.h"

namespace jobsite {

struct JointSpring {
    float spring = 35000;       // N/m
    float damper = 4500;        // N·s/m
    float targetPosition = 0.5; // rest point along the travel: 0 fully extended, 1 fully compressed

    void describe(Describe& d) {
        d.field("spring", spring);
        d.field("damper", damper);
        d.field("targetPosition", targetPosition);
    }
    friend bool operator==(const JointSpring&, const JointSpring&) = default;
};

} // namespace jobsite
