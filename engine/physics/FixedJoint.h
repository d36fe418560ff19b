#pragma once
// Holds the two bodies in the relative pose they had when the joint was built.
#include "engine/physics/Joint.h"

namespace jobsite {

class FixedJoint : public Joint {};

} // namespace jobsite
