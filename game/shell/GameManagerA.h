#pragma once
// The navigation buttons of the home screen, the finish panel and the in-scene menus, and the
// quality buttons. Announced scene changes run a loading sequence in real time first.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/kit/StorePage.h"

#include <string>

namespace jobsite::game {

class GameManagerA : public Behaviour {
public:
    Ref<SceneObject> LoadingText;
    Ref<SceneObject> WaitText;
    std::string storeUrl = Velkora::Core::kStorePageUrl; // opened by RateButton
    // Shown when RateButton could not open a browser (none installed); may be absent.
    Ref<SceneObject> noBrowserNotice;

    void HomeButton();
    void ExitButton();
    void sayacsil();
    void yuksek();
    void orta();
    void dusuk();
    void ReplayButton();
    void ReplayFreeRideButton();
    void LevelsButton();
    void NextLevelButton();
    void RateButton();

    void describe(Describe& d) override;

private:
    Sequence PlayLevelsBaslasin();
    Sequence NextLevelsBaslasin();
    Sequence Replay();
    Sequence ReplayFreeRide();
    // The common tail: wait, hide the loading message, wait, show the wait message, wait, load.
    Sequence loadAfterMessages(std::string scene);
};

} // namespace jobsite::game
