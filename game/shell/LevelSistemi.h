#pragma once
// The level grid ("Level Selects"): lock icons and the skip button from the unlock flags when
// the screen opens; an unlocked level's button stores it under "LevelAc" and goes to "Levels"
// after the loading messages. A locked level's button does nothing at all. The skip button asks
// the rewarded placement for a video whose reward opens the next level.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/RewardReklam.h"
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
    Ref<RewardReklam> Reklam; // shows the video of the level skip

    void start() override;

    // Level1Button ... Level40Button: level 1 always starts, 2 ... 40 when unlocked.
    void levelButton(int level);
    // Any level (1 included) when its flag is set; no upper limit.
    void LevelSelectBtn(int levelId);
    void BackButton();
    // Marks a skip pending ("Skip" = 1) and asks for the video after the loading messages;
    // the grid comes back 5.25 s later whether or not the video was shown.
    void SkipButton();

    void describe(Describe& d) override;

private:
    void startLevel(int level);
    Sequence OyunBaslasin();
    Sequence SkipOyunBaslasin();
    Sequence loadingMessages();
};

} // namespace jobsite::game
