/*
 * Steps through a list of hints on one panel. The key is stored only when the list runs out, so
 * leaving halfway starts again from the first hint next time.
 */
#include "game/shell/LevelHint.h"

#include "engine/store/Settings.h"

namespace jobsite::game {

void LevelHint::describe(Describe& d) {
    d.field("doneKey", doneKey);
    d.field("hints", hints);
    d.field("panel", panel);
    d.field("text", text);
    d.handler("Next", &LevelHint::Next);
}

void LevelHint::start() {
    current = 0;
    // An empty list counts as done, which keeps front() below off an empty vector; with no key the
    // hints show at each start.
    const bool done = hints.empty() || (!doneKey.empty() && Settings::getInt(doneKey) == 1);
    panel->setActive(!done);
    if (!done) {
        text->text = hints.front();
    }
}

void LevelHint::Next() {
    ++current;
    if (current < static_cast<int>(hints.size())) {
        text->text = hints[std::size_t(current)];
        return;
    }
    // With three hints, the third press brings current to 3 and ends here.
    panel->setActive(false);
    if (!doneKey.empty()) {
        Settings::setInt(doneKey, 1);
        Settings::save();
    }
}

} // namespace jobsite::game
