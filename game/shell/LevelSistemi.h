#pragma once
// The level grid ("Level Selects"): lock icons and the skip button from the unlock flags when
// the screen opens; an unlocked level's button stores it under "LevelAc" and goes to "Levels"
// after the loading messages. A locked level's button does nothing at all.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/shell/LevelKeys.h"

#include <array>

namespace jobsite::game {

class LevelSistemi : public Behaviour {
public:
    // By level number: LockIcon[2] ... LockIcon[60] (content names LockIcon2 ... LockIcon60);
    // level 1 has none.
    std::array<Ref<SceneObject>, kLevelCount + 1> LockIcon;
    Ref<SceneObject> LoadingText;
    Ref<SceneObject> WaitText;
    Ref<SceneObject> ScrollArea;
    Ref<SceneObject> BackObjesi;
    Ref<SceneObject> SkipObjesi;
    // The rewarded-ad placement the level skip asks for a video; any behaviour until the ad
    // placements exist.
    Ref<Behaviour> Reklam;

    void start() override;

    // Level1Button ... Level40Button: level 1 always starts, 2 ... 40 when unlocked.
    void levelButton(int level);
    // Any level (1 included) when its flag is set; no upper limit.
    void LevelSelectBtn(int levelId);
    void BackButton();

    void describe(Describe& d) override;

private:
    void startLevel(int level);
    Sequence OyunBaslasin();
};

} // namespace jobsite::game
