#pragma once
// Marks an older level group, one without a LevelManager.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class OldLevel : public Behaviour {
public:
    void start() override;
};

} // namespace jobsite::game
