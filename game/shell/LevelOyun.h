#pragma once
// The play scene ("Levels") holds all 60 level groups switched off; at start this switches on
// the group of the level stored under "LevelAc" (none when it is outside 1 ... 60).
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/shell/LevelKeys.h"

#include <array>

namespace jobsite::game {

class LevelOyun : public Behaviour {
public:
    static constexpr int kDownPanelCount = 40;

    Ref<SceneObject> DownPanel;
    // By number: DownPanel1 ... DownPanel40 (index 0 unused); nothing reads them.
    std::array<Ref<SceneObject>, kDownPanelCount + 1> DownPanels;
    // By level: Level1 ... Level60 (index 0 unused).
    std::array<Ref<SceneObject>, kLevelCount + 1> Level;

    void start() override;
    void TouchNextButton();

    void describe(Describe& d) override;
};

} // namespace jobsite::game
