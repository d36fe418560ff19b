#pragma once
// Tyre grip as a function of slip: rises to the extremum, falls to the asymptote, then stays.
// The value is a friction coefficient (force per unit of load), scaled by stiffness.
#include "engine/scene/Describe.h"

namespace jobsite {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip coefficient at |slip|, stiffness applied.
    float evaluate(float slip) const;

    static WheelFrictionCurve forwardDefault() { return {}; }
    static WheelFrictionCurve sidewaysDefault() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }

    void describe(Describe& d) {
        d.field("extremumSlip", extremumSlip);
        d.field("extremumValue", extremumValue);
        d.field("asymptoteSlip", asymptoteSlip);
        d.field("asymptoteValue", asymptoteValue);
        d.field("stiffness", stiffness);
    }
    friend bool operator==(const WheelFrictionCurve&, const WheelFrictionCurve&) = default;
};

} // namespace jobsite
