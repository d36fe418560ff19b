/*
 * Maps slip of either sign to a grip coefficient along two straight segments and a flat tail.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <cmath>

namespace jobsite {

float WheelFrictionCurve::evaluate(float slip) const {
    float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip) {
        value = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
    } else if (s < asymptoteSlip) {
        // With extremum (0.4, 1) and asymptote (0.8, 0.5), slip 0.6 gives t = 0.5 and value 0.75.
        float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t;
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

} // namespace jobsite
