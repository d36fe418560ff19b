/*
 * Lists the thumb's fields and hands the inherited turn a direction, 1 for Ticksup and -1 for
 * Ticksdowen, so the stepping itself is shared code.
 */
#include "game/loader/Ticks.h"

#include "engine/scene/Transform.h"
#include "game/loader/RearArron.h"

namespace jobsite::game {

void Ticks::describe(Describe& d) {
    d.field("Piston1A", Piston1A);
    d.field("Piston2A", Piston2A);
    describeShared(d);
    d.field("target_Ticks", target_Ticks);
    d.field("myRotAxis", myRotAxis);
    d.field("soundR", soundR);
}

void Ticks::Ticksup() {
    turn(1);
}

void Ticks::Ticksdowen() {
    turn(-1);
}

} // namespace jobsite::game
