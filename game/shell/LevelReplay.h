#pragma once
// Watching a finished level again: the play scene captures what the player does from the
// level's first frame; the finish panel's Watch button reloads the scene and plays the capture
// back, the player's own input set aside until it has run out. The random generator is seeded
// the same way for both, first thing at the scene's load.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>

namespace jobsite::game {

class LevelReplay : public Behaviour {
public:
    void describe(Describe& d) override;
    void awake() override;
    void start() override;
    void update() override;

    void WatchReplay();

    Ref<SceneObject> banner; // "Replay", shown while one plays

private:
    bool playingHere_ = false;
};

} // namespace jobsite::game
