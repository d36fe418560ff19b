#pragma once
// The pause menu of the play scenes: Escape shows it and stops game time, Escape again (or
// Resume) hides it and gives time back. The window frees the pointer on Escape by itself; the
// menu shows the pointer while it is up. Its Options button opens the scene's options screen;
// Restart gives time back first, so the scene's own restart runs as it would from play.
#include "engine/scene/Behaviour.h"
#include "engine/scene/HandlerBinding.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace jobsite::game {

class OptionsMenu;

class PauseMenu : public Behaviour {
public:
    void describe(Describe& d) override;
    void start() override;
    void update() override;
    void onDisable() override;

    void Pause();
    void Resume();
    void OptionsButton();
    void RestartButton();

    bool paused() const { return paused_; }

    Ref<SceneObject> panel;
    Ref<OptionsMenu> options;
    HandlerBinding onRestart;

private:
    bool paused_ = false;
    float timeScaleBefore_ = 1;
};

} // namespace jobsite::game
