#pragma once
// The first scene's only job after the kit manager exists: go on to the home screen.
#include "engine/scene/Behaviour.h"

#include <string>

namespace jobsite::game {

class BootStart : public Behaviour {
public:
    std::string nextScene = "Giris";

    void start() override;
    void describe(Describe& d) override;
};

} // namespace jobsite::game
