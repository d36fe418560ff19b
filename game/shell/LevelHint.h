#pragma once
// A teaching level's hints: one short line at a time about the next control, stepped on by
// its button and, once the last has been read, never shown again for that level. While one of
// `waitFor` is up (the help the player opened) the panel steps aside and comes back after.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

#include <string>
#include <vector>

namespace jobsite::game {

class LevelHint : public Behaviour {
public:
    std::string doneKey; // store key set to 1 when the player has gone through the hints
    std::vector<std::string> hints;
    Ref<SceneObject> panel;
    Ref<UIText> text;
    std::vector<Ref<SceneObject>> waitFor;

    void start() override;
    void update() override;
    // The panel's button: the next hint, or away for good after the last.
    void Next();
    void describe(Describe& d) override;

    int shown() const { return current; }

private:
    int current = 0;
    bool open_ = false; // hints left to read
};

} // namespace jobsite::game
