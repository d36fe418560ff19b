#pragma once
// The home screen's "Watch video" button. It can be pressed only while its rewarded placement
// has a video loaded, and says so otherwise; a press shows that video. A placement removes
// itself once it has paid, so after a payment a fresh one is made from `spare` (an inactive
// copy in the scene) and the button comes back as soon as the new video has loaded.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace jobsite {
class SceneObject;
class UIButton;
class UIText;
} // namespace jobsite

namespace jobsite::game {

class RewardReklam;

class WatchVideoButton : public Behaviour {
public:
    void describe(Describe& d) override;
    void update() override;

    // The button's click: shows the loaded video; nothing when none is.
    void Watch();

    Ref<RewardReklam> placement;
    Ref<SceneObject> spare; // kept inactive; copied, switched on, when the placement has gone
    Ref<UIButton> button;
    Ref<UIText> caption;
    std::string readyText = "Watch video";
    std::string waitingText = "No video yet";

private:
    bool ready() const;
};

} // namespace jobsite::game
