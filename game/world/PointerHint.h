#pragma once
// The one-line hint that tells a new player how to look around. Shown until the player first
// turns the view (or for `seconds`), once per installation: the store remembers it was seen.
// It shares its place on the screen with other panels: while one of `waitFor` is up it stays
// hidden and its time stands still, so one panel shows at a time.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace jobsite::game {

class PointerHint : public Behaviour {
public:
    static constexpr const char* kSeenKey = "PointerHintSeen";

    void describe(Describe& d) override;
    void start() override;
    void update() override;

    Ref<SceneObject> hint;                 // the line on the HUD
    float seconds = 15;                    // real time it stays up at most
    float lookSeconds = 0.6f;              // turning the view this long counts as having learnt it
    std::vector<Ref<SceneObject>> waitFor; // panels that go first

private:
    void dismiss();
    float shown_ = 0;
    float looked_ = 0;
};

} // namespace jobsite::game
