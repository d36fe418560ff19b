#pragma once
// What the local network draws, in UI objects of the persistent scene: the banner strip at the
// top of the screen, and the full-screen house ad with its countdown, its close control and,
// for a rewarded video, the "reward in N s" bar. Rebuilt when a scene reset took it away.
#include "engine/ads/AdTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <functional>

namespace jobsite {

class HouseAdControl;
class UIText;
class UIRect;

class HouseAdScreen {
public:
    HouseAdScreen() = default;
    HouseAdScreen(const HouseAdScreen&) = delete;
    HouseAdScreen& operator=(const HouseAdScreen&) = delete;
    // Takes the screen down: its close control must not call a network that has gone.
    ~HouseAdScreen();

    // The full-screen ad, card number `card` of the house cards. `onClose` runs when the
    // viewer presses the close control.
    void open(AdFormat format, int card, std::function<void()> onClose);
    // Seconds left of the countdown (interstitial) or of the video (rewarded), and how far the
    // video has run, 0 ... 1. While the ad is up the pointer is free and shown, whatever a
    // camera of the scene below asks; the camera's last wish comes back with close().
    void update(double secondsLeft, double progress);
    void close();
    bool isOpen() const;

    void showBanner(bool visible, int card);

private:
    SceneObject& root();
    void freePointer();

    Ref<SceneObject> root_;
    Ref<SceneObject> fullScreen_;
    Ref<SceneObject> banner_;
    Ref<SceneObject> closeButton_;
    Ref<HouseAdControl> control_;
    Ref<UIText> countdown_;
    Ref<UIText> rewardLabel_;
    Ref<UIRect> rewardFill_;
    AdFormat format_ = AdFormat::Interstitial;
    bool gameLocked_ = false; // the pointer state the game asked for while the ad was up
    bool gameVisible_ = true;
};

} // namespace jobsite
