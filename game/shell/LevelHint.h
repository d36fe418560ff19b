#pragma once
// A teaching level's hints: one short line at a time about the next control, stepped on by
// its button and, once the last has been read, never shown again for that level.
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

    void start() override;
    // The panel's button: the next hint, or away for good after the last.
    void Next();
    void describe(Describe& d) override;

    int shown() const { return current; }

private:
    int current = 0;
};

} // namespace jobsite::game
