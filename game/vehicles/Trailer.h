#pragma once
// The truck's semi-trailer. So far only its coupling state, which the truck-crane power reads
// before it shows the second trailer; the coupling itself is still to come.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class Trailer : public Behaviour {
public:
    bool key_joinTrailer_Bool = true; // uncoupled: the next coupling key press couples

    void describe(Describe& d) override { d.field("key_joinTrailer_Bool", key_joinTrailer_Bool); }
};

} // namespace jobsite::game
