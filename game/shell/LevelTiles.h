#pragma once
// The level grid's tiles as a player reads them: a completed level carries its best stars (a
// tick when it was completed before stars were kept) apart from levels that are only unlocked,
// the grid shows the stars earned of all there are, and a locked tile answers a press with a
// short shake and a line saying what unlocks it. The grid's own handlers still decide what starts;
// this only adds the feedback.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/shell/LevelKeys.h"

#include <array>
#include <string>

namespace jobsite {
class UIRect;
class UIText;
} // namespace jobsite

namespace jobsite::game {

class LevelTiles : public Behaviour {
public:
    void describe(Describe& d) override;
    void start() override;
    void update() override;

    // Bound as the press of tile `level`, before its click.
    void TilePressed(int level);

    // "Level7" under grid; its child "Done" is the tick, "Stars" (a UIText) the best stars.
    Ref<SceneObject> grid;
    Ref<UIText> starTotal; // "12 of 180", the stars of every level summed
    Ref<SceneObject> noticePanel;
    Ref<UIText> notice;
    float noticeSeconds = 2;    // real time
    float shakeSeconds = 0.35f; // real time
    float shakeUnits = 14;      // canvas units either side

private:
    Sequence shake(Ref<UIRect> tile, float home);
    float noticeLeft_ = 0;
    std::array<float, kLevelCount + 1> home_{}; // each tile's x in the grid, canvas units
};

} // namespace jobsite::game
