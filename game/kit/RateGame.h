#pragma once
// The rate-the-app prompt. Init gets the open count; after a few openings it shows a small
// panel asking the player to rate the game: rate opens the store page, later asks again some
// openings on, never stops asking. It keeps its own keys: "isAppRated" (1 once rated) and
// "remindRating" (the open count from which to ask again; -1 = never).
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/kit/StorePage.h"

#include <string>

namespace Velkora::Core {

class RateGame : public jobsite::Behaviour {
public:
    jobsite::Ref<jobsite::SceneObject> ratePanel; // the prompt, inactive in content
    int firstPromptOpening = 3;                   // open count of the first prompt
    int remindAfterOpenings = 5;                  // "later" asks again this many openings on
    std::string storeUrl = kStorePageUrl;
    // Shown when RateNow could not open a browser; may be absent.
    jobsite::Ref<jobsite::SceneObject> noBrowserNotice;
    // Seconds (real time) the screen must go without a press, a held button or pointer
    // movement before a due prompt shows, so it never takes a click meant for what was under
    // it. 0: at once.
    float idleSeconds = 0;

    // Called once per start of the scene that counts openings, with the new count.
    void Init(int gameOpenCounter);

    // Panel buttons.
    void RateNow();
    void RateLater();
    void RateNever();

    void describe(jobsite::Describe& d) override;
    void update() override;

private:
    void hidePanel();
    int lastCounter_ = 0;
    bool due_ = false;
    float idle_ = 0;
};

} // namespace Velkora::Core
