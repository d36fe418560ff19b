/*
 * Shows one sentence in a strip, but only after it has stayed the same for a while. update runs
 * the timer and builds the UI objects the first time something must be shown; later calls just
 * change the text and switch the strip on or off. The state is a function-local static shared by
 * update and shown.
 */
#include "engine/runtime/SaveNotice.h"

#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace jobsite {
namespace {

constexpr double kSteadySeconds = 1.0;
constexpr int kSortingOrder = 2000; // above the house ads' 1000

struct NoticeState {
    std::string pending; // the sentence waiting out its second
    double since = 0;
    Ref<UIText> text;
};

NoticeState& state() {
    static NoticeState s;
    return s;
}

UIText& build() {
    Scene& scene = SceneManager::persistent();
    SceneObject& root = scene.createObject("SaveNotice");
    root.addComponent<Canvas>()->sortingOrder = kSortingOrder;
    SceneObject& strip = scene.createObject("Strip", &root.transform());
    auto* rect = strip.addComponent<UIRect>();
    // Anchored to both top corners, the strip follows the window's width, so sizeDelta adds 0
    // across and sets a height of 64.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, 64};
    auto* back = strip.addComponent<UIImage>();
    back->color = {0.55f, 0.12f, 0.08f, 0.92f};
    back->raycastTarget = false;
    SceneObject& line = scene.createObject("Text", &strip.transform());
    auto* lineRect = line.addComponent<UIRect>();
    lineRect->anchorMin = {0, 0};
    lineRect->anchorMax = {1, 1};
    // Stretched over the strip but 40 narrower, which keeps long sentences off the edges.
    lineRect->sizeDelta = {-40, 0};
    auto* text = line.addComponent<UIText>();
    text->fontSize = 26;
    text->color = {1, 1, 1, 1};
    text->bold = true;
    text->alignment = TextAlignment::MiddleCenter;
    text->raycastTarget = false;
    return *text;
}

} // namespace

void SaveNotice::update(const std::string& text, double now) {
    NoticeState& s = state();
    // Any change restarts the wait, even from one sentence to another. Text first seen at 10.0
    // shows from 11.0 on; if it changes at 12.0 the strip hides until 13.0. An empty text hides it
    // at once.
    if (text != s.pending) {
        s.pending = text;
        s.since = now;
    }
    const bool show = !text.empty() && now - s.since >= kSteadySeconds;
    if (show && !s.text) {
        s.text = &build();
    }
    if (s.text) {
        s.text->text = show ? text : std::string();
        // The parent is the strip, so background and text switch together while the canvas root
        // stays active.
        s.text->object().transform().parent()->object().setActive(show);
    }
}

std::string SaveNotice::shown() {
    NoticeState& s = state();
    return s.text && s.text->object().activeInHierarchy() ? s.text->text : std::string();
}

} // namespace jobsite
