/*
 * Fills in the popup's two texts and destroys its own object on Close; content must assign both
 * texts before a setter is called.
 */
#include "game/kit/AlertPopup.h"

#include "engine/scene/SceneManager.h"

namespace Velkora::Game::Popups {

void AlertPopup::SetTitle(const std::string& value) {
    title->text = value;
}

void AlertPopup::SetText(const std::string& value) {
    text->text = value;
}

void AlertPopup::Close() {
    jobsite::destroy(object());
}

void AlertPopup::describe(jobsite::Describe& d) {
    d.field("title", title);
    d.field("text", text);
    d.handler("Close", &AlertPopup::Close);
}

} // namespace Velkora::Game::Popups
