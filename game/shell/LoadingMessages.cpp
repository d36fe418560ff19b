/*
 * Maps a step number to a visibility change and a real-time wait, which the caller must await
 * before asking for the next step.
 */
#include "game/shell/LoadingMessages.h"

namespace jobsite::game {

SequenceWait loadingMessageStep(int step, const Ref<SceneObject>& loadingText,
                                const Ref<SceneObject>& waitText) {
    switch (step) {
    case 0:
        return waitForSecondsRealtime(2.64f);
    case 1:
        loadingText->setActive(false);
        return waitForSecondsRealtime(0.25f);
    default:
        waitText->setActive(true);
        return waitForSecondsRealtime(0.1f);
    }
}

} // namespace jobsite::game
