#include "game/ads/WatchVideoButton.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/ads/RewardReklam.h"

namespace jobsite::game {

void WatchVideoButton::describe(Describe& d) {
    d.field("placement", placement);
    d.field("spare", spare);
    d.field("button", button);
    d.field("caption", caption);
    d.field("readyText", readyText);
    d.field("waitingText", waitingText);
    d.handler("Watch", &WatchVideoButton::Watch);
}

bool WatchVideoButton::ready() const {
    const RewardReklam* p = placement.get();
    return p && p->RewardedReklamHazirMi();
}

void WatchVideoButton::update() {
    if (!placement && spare) {
        // The copy requests its first video as it starts, in this frame's start phase at the
        // latest, so the button waits for that video like the first.
        SceneObject& next = instantiate(*spare);
        next.setActive(true);
        placement = next.getComponent<RewardReklam>();
    }
    const bool on = ready();
    button->interactable = on;
    caption->text = on ? readyText : waitingText;
}

void WatchVideoButton::Watch() {
    if (ready()) {
        placement->RewardReklamGoster();
    }
}

} // namespace jobsite::game
