#pragma once
// A joint limit: a distance (metres, linear) or an angle (degrees, angular).
#include "engine/scene/Describe.h"

namespace jobsite {

struct SoftJointLimit {
    float limit = 0;           // metres or degrees
    float bounciness = 0;      // 0..1, the share of the speed kept when the limit is hit
    float contactDistance = 0; // metres or degrees; kept for content, the solver ignores it

    void describe(Describe& d) {
        d.field("limit", limit);
        d.field("bounciness", bounciness);
        d.field("contactDistance", contactDistance);
    }
    friend bool operator==(const SoftJointLimit&, const SoftJointLimit&) = default;
};

} // namespace jobsite
