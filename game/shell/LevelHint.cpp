#include "game/shell/LevelHint.h"

#include "engine/store/Settings.h"

#include <algorithm>

namespace jobsite::game {

void LevelHint::describe(Describe& d) {
    d.field("doneKey", doneKey);
    d.field("hints", hints);
    d.field("panel", panel);
    d.field("text", text);
    d.field("waitFor", waitFor);
    d.handler("Next", &LevelHint::Next);
}

void LevelHint::start() {
    current = 0;
    const bool done = hints.empty() || (!doneKey.empty() && Settings::getInt(doneKey) == 1);
    open_ = !done;
    panel->setActive(open_);
    if (open_) {
        text->text = hints.front();
    }
}

void LevelHint::update() {
    if (!open_) {
        return;
    }
    const bool waiting = std::any_of(waitFor.begin(), waitFor.end(), [](const auto& other) {
        return other && other->activeInHierarchy();
    });
    panel->setActive(!waiting);
}

void LevelHint::Next() {
    ++current;
    if (current < static_cast<int>(hints.size())) {
        text->text = hints[std::size_t(current)];
        return;
    }
    open_ = false;
    panel->setActive(false);
    if (!doneKey.empty()) {
        Settings::setInt(doneKey, 1);
        Settings::save();
    }
}

} // namespace jobsite::game
