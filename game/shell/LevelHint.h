#pragma once
// A teaching level's hints: one short line at a time about the next control, stepped on by
// its button or by the player doing what it asks (each hint may name a step: the engine
// started, the trailer coupled, the hook released...), and, once the last has been read or
// done, never shown again for that level. While one of `waitFor` is up (the help the player
// opened) the panel steps aside and comes back after.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

#include <string>
#include <vector>

namespace jobsite::game {

// What a hint waits for besides its OK button.
enum class HintStep {
    Ok,           // the button only
    Engine,       // a machine's engine runs
    Drive,        // the driven machine moves
    Coupled,      // a trailer is coupled
    Outriggers,   // a crane truck stands on its four legs
    CranePower,   // a crane is powered
    HookReleased, // a crane's hook is released
    Connected,    // a load hangs on the hook
    Delivered,    // a load is in a zone
    CraneEngine,  // a crane truck's engine runs (the truck has been handed over)
    TruckEngine,  // a truck's engine runs (the crane has been handed over)
};
const EnumNames& enumNames(HintStep);

class LevelHint : public Behaviour {
public:
    std::string doneKey; // store key set to 1 when the player has gone through the hints
    std::vector<std::string> hints;
    std::vector<HintStep> steps; // by hint; missing ones are Ok
    Ref<SceneObject> panel;
    Ref<UIText> text;
    std::vector<Ref<SceneObject>> waitFor;

    void start() override;
    void update() override;
    // The panel's button: the next hint, or away for good after the last.
    void Next();
    void describe(Describe& d) override;

    int shown() const { return current; }
    // Whether the play scene shows the player having done `step` now.
    static bool stepDone(HintStep step);

private:
    int current = 0;
    bool open_ = false; // hints left to read
};

} // namespace jobsite::game
