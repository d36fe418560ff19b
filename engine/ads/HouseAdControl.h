#pragma once
// The close control of a house ad: its button calls Close, which tells the local network that
// the viewer dismissed the ad. Made by the network, never by content.
#include "engine/scene/Behaviour.h"

#include <functional>

namespace jobsite {

class HouseAdControl : public Behaviour {
public:
    std::function<void()> onClose; // set by the network that built the screen

    void Close();
    void describe(Describe& d) override;
};

void registerAdTypes();

} // namespace jobsite
