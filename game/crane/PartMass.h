#pragma once
// The mass of one part of the crane's slewing superstructure (turntable, cab, counterweight,
// boom and each of its sections), placed on the part so that it goes where the part goes when
// the crane slews, luffs and telescopes. The parts are kinematic; `SuperstructureLoads` hands
// their weight to the truck, and the load chart's tool reads the same numbers.
#include "engine/scene/Component.h"

namespace jobsite::game {

class PartMass : public Component {
public:
    float mass = 0;       // kg
    Vec3 center{0, 0, 0}; // m, in the part's own axes

    void describe(Describe& d) override;

    Vec3 worldCenter() const;
};

} // namespace jobsite::game
