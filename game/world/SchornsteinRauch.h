#pragma once
// Chimney smoke, thinned out at random: one smoke object in four is removed as its scene
// loads, a new draw each load, so the town never smokes from every chimney at once.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class SchornsteinRauch : public Behaviour {
public:
    void awake() override;
};

} // namespace jobsite::game
