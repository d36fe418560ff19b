#pragma once
// Where the player's ears are: put it on the camera. The most recently enabled listener is
// the one heard; with none, the listener sits at the origin facing +z.
#include "engine/scene/Behaviour.h"

namespace jobsite {

class AudioListener : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool registered_ = false;
};

} // namespace jobsite
