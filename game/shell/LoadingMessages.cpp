#include "game/shell/LoadingMessages.h"

namespace jobsite::game {

// By value: the frame outlives the caller's statement that started it.
Sequence waitThroughLoadingMessages(Ref<SceneObject> loadingText, Ref<SceneObject> waitText) {
    co_await waitForSecondsRealtime(2.64f);
    loadingText->setActive(false);
    co_await waitForSecondsRealtime(0.25f);
    waitText->setActive(true);
    co_await waitForSecondsRealtime(0.1f);
}

} // namespace jobsite::game
