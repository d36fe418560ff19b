/*
 * Input and drawing each lay out the scenes afresh with UiLayout::build, using the window size
 * held in one static PointerState. Hit tests search that list from its end, since later nodes are
 * drawn on top, then climb from the hit element to the button or scroll area that handles the
 * event. Scripted actions skip the hit test and call the button through actOn, which also lets go
 * of the pointer's hold on it. Drawing walks the same list forwards and turns images and glyphs
 * into quads.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollArea.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTextures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace jobsite {
namespace {

struct PointerState {
    Vec2 screenPx{1280, 720};
    Ref<UIButton> pressed;           // the button the pointer holds down
    Ref<UIScrollArea> dragCandidate; // the scroll area under the press, if any
    Ref<UIScrollArea> dragging;
    Vec2 pressPx{0, 0};
    bool captured = false; // the press began on the UI; lasts through its release frame
};

PointerState& pointer() {
    static PointerState s;
    return s;
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Walks from the hit element up to its canvas: the first enabled component of type T. A
// disabled component lets the event pass on to its parents.
template <class T> T* upward(SceneObject& from) {
    // The canvas's own object is tested before the walk stops, so a component on the canvas still
    // counts. A nested canvas ends the walk too, and its events never reach the outer one.
    for (Transform* t = &from.transform(); t; t = t->parent()) {
        if (T* c = t->object().template getComponent<T>(); c && c->enabled()) {
            return c;
        }
        if (t->object().getComponent<Canvas>()) {
            break;
        }
    }
    return nullptr;
}

bool takesPointer(const SceneObject& o) {
    if (auto* img = o.getComponent<UIImage>();
        img && img->raycastTarget && img->isActiveAndEnabled()) {
        return true;
    }
    auto* text = o.getComponent<UIText>();
    return text && text->raycastTarget && text->isActiveAndEnabled();
}

// The result points into nodes, so it is good only while that vector lives and stays unchanged.
const UiNode* topmostAt(const std::vector<UiNode>& nodes, Vec2 px) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (takesPointer(*it->object) && it->contains(px)) {
            return &*it;
        }
    }
    return nullptr;
}

const UiNode* nodeOf(const std::vector<UiNode>& nodes, const SceneObject& o) {
    for (const UiNode& n : nodes) {
        if (n.object == &o) {
            return &n;
        }
    }
    return nullptr;
}

// A path may resolve to the button itself or to its object. When nothing is found both casts give
// null, and so does this.
UIButton* buttonAt(std::string_view path) {
    Object* found = findByPath(path);
    if (auto* b = dynamic_cast<UIButton*>(found)) {
        return b;
    }
    auto* o = dynamic_cast<SceneObject*>(found);
    return o ? o->getComponent<UIButton>() : nullptr;
}

// Destruction waits for the end of the frame, so `b` outlives the handlers it calls here.
bool actOn(UiAction action, UIButton* b, const std::string& name, std::string& error) {
    if (!b) {
        error = "no button at '" + name + "'";
        return false;
    }
    // A release asks only whether the button is held, so one that was disabled after its press can
    // still be let go.
    if (action == UiAction::Release) {
        if (!b->pressed()) {
            error = "button '" + name + "' is not pressed";
            return false;
        }
    } else if (!b->acceptsPress()) {
        error = "button '" + name + "' does not take presses now";
        return false;
    }
    if (action != UiAction::Release) {
        b->press();
    }
    if (action != UiAction::Press) {
        if (pointer().pressed.get() == b) {
            pointer().pressed = nullptr; // the pointer's later release must not fire it again
        }
        b->release();
        // Asked again because the press and release handlers may have disabled the button. The
        // click is then dropped, yet the action still counts as done.
        if (action == UiAction::Click && b->acceptsPress()) {
            b->click();
        }
    }
    return true;
}

bool actAt(UiAction action, std::string_view path) {
    std::string error;
    if (!actOn(action, buttonAt(path), std::string(path), error)) {
        logLine("ui: " + error);
        return false;
    }
    return true;
}

// Each corner goes through the node's mapping by itself, so rotated or skewed elements keep their
// shape; corners and uvs must stay in the same order.
void quad(DrawListBuilder& out, const UiNode& n, TextureId tex, bool alpha, Vec2 lo, Vec2 hi,
          Vec2 uvLo, Vec2 uvHi, Color c, bool opaque = false) {
    const Vec2 corners[4] = {n.toPixels.apply(lo), n.toPixels.apply({hi.x, lo.y}),
                             n.toPixels.apply(hi), n.toPixels.apply({lo.x, hi.y})};
    const Vec2 uvs[4] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
    out.quad(tex, alpha, corners, uvs, c, opaque);
}

void drawRounded(DrawListBuilder& out, const UiNode& n, float radius, Color c) {
    const Vec4 r = n.rect;
    // The radius is held to half the shorter side so that opposite corners cannot overlap: a 100
    // by 40 box with radius 30 gets 20.
    const float local = std::min({radius, (r.z - r.x) * 0.5f, (r.w - r.y) * 0.5f});
    const float pxPerLocal = std::max(glm::length(n.toPixels.ex), glm::length(n.toPixels.ey));
    // The texture is picked at the size the corner has on screen. A local radius of 20 at 1.5
    // pixels per unit gives 30, a texture side of 62 and inner cuts at 30/62 and 32/62.
    const int radiusPx = std::clamp(static_cast<int>(std::lround(local * pxPerLocal)), 1, 128);
    const TextureId tex = UiTextures::roundedCorners(radiusPx);
    const float side = static_cast<float>(2 * radiusPx + 2);
    const float xs[4] = {r.x, r.x + local, r.z - local, r.z};
    const float ys[4] = {r.y, r.y + local, r.w - local, r.w};
    const float us[4] = {0, radiusPx / side, (radiusPx + 2) / side, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Slices without area are skipped. For the 100 by 40 box with radius 20 the ys are 0,
            // 20, 20, 40, so the middle row drops out and six quads remain.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) {
                continue;
            }
            // The middle reads only the texture's solid centre.
            quad(out, n, tex, false, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], us[j]},
                 {us[i + 1], us[j + 1]}, c, i == 1 && j == 1);
        }
    }
}

void drawImage(DrawListBuilder& out, const UiNode& n, UIImage& img) {
    Color c = img.color;
    if (auto* b = n.object->getComponent<UIButton>(); b && b->enabled()) {
        c = times(c, b->tint());
    }
    if (c.a <= 0) {
        return;
    }
    const Vec2 lo{n.rect.x, n.rect.y};
    const Vec2 hi{n.rect.z, n.rect.w};
    // A sprite wins over a corner radius, which is then ignored.
    if (!img.sprite.empty()) {
        quad(out, n, img.spriteTexture(), false, lo, hi, {0, 0}, {1, 1}, c);
    } else if (img.cornerRadius > 0) {
        drawRounded(out, n, img.cornerRadius, c);
    } else {
        quad(out, n, kWhiteTexture, false, lo, hi, {0, 0}, {1, 1}, c, true);
    }
}

void drawText(DrawListBuilder& out, const UiNode& n, UIText& text) {
    if (text.color.a <= 0 || text.text.empty()) {
        return;
    }
    const TextLayoutResult& laid = text.layout(n.rect, n.pixelsPerUnit);
    for (const LaidGlyph& g : laid.glyphs) {
        quad(out, n, laid.atlas, true, g.min, g.max, g.uvMin, g.uvMax, text.color);
    }
}

} // namespace

void UiSystem::setScreenSize(int widthPx, int heightPx) {
    // A minimised window may report 0 by 0; the floor of 1 keeps an empty size out of the layout.
    pointer().screenPx = {static_cast<float>(std::max(1, widthPx)),
                          static_cast<float>(std::max(1, heightPx))};
}

Vec2 UiSystem::screenSize() {
    return pointer().screenPx;
}

SceneObject* UiSystem::raycast(Vec2 pointPx) {
    const std::vector<UiNode> nodes = UiLayout::build(pointer().screenPx);
    const UiNode* hit = topmostAt(nodes, pointPx);
    return hit ? hit->object : nullptr;
}

// Press, drag, release and wheel are handled in that order against a single hit taken before any
// handler runs. A press and release that arrive in one frame therefore still make a click.
void UiSystem::processPointer() {
    PointerState& s = pointer();
    InputState& in = InputControl::state();
    // A capture lasts from its press through its release frame; a new press starts afresh.
    const bool samePress = in.key(KeyCode::Mouse0) && !in.keyDown(KeyCode::Mouse0);
    // In the release frame keyUp keeps the capture; one frame later nothing does and it ends. A
    // new press that misses the UI ends it as well.
    if (s.captured && !samePress && !in.keyUp(KeyCode::Mouse0)) {
        s.captured = false;
    }
    const std::vector<UiNode> nodes = UiLayout::build(s.screenPx);
    const Vec2 p = in.mousePosition();
    // A locked cursor looks around; its position means nothing to the UI.
    const UiNode* hit = in.cursorLocked() ? nullptr : topmostAt(nodes, p);

    // Both the button and the scroll area are remembered here, because only later movement tells a
    // click from a drag.
    if (in.keyDown(KeyCode::Mouse0) && hit) {
        s.captured = true;
        s.pressPx = p;
        s.dragCandidate = upward<UIScrollArea>(*hit->object);
        if (UIButton* b = upward<UIButton>(*hit->object); b && b->acceptsPress()) {
            // Stored before press() runs, so a handler that releases this button through act()
            // also clears the pointer's hold.
            s.pressed = b;
            b->press();
        }
    }

    if (in.key(KeyCode::Mouse0) && s.captured) {
        UIScrollArea* candidate = s.dragCandidate.get();
        // The distance is measured straight from the press point: a move of (6, 8) pixels is 10
        // long and starts the drag, while (3, 4) is 5 and can still end as a click.
        if (candidate && !s.dragging && candidate->isActiveAndEnabled() &&
            glm::length(p - s.pressPx) >= kDragThresholdPx) {
            // The press becomes a drag: the button lets go without a click.
            if (UIButton* b = s.pressed.get()) {
                s.pressed = nullptr;
                b->release();
            }
            s.dragging = candidate;
            candidate->beginDrag();
        }
        if (UIScrollArea* d = s.dragging.get()) {
            const UiNode* view = nodeOf(nodes, d->object());
            Vec2 delta;
            // The offset is the whole way from the press, not this frame's step. At 2 pixels per
            // unit, 30 pixels become 15 units. An area without a node this frame, or with a
            // degenerate mapping, is not moved.
            if (view && view->toPixels.unapplyVector(p - s.pressPx, delta)) {
                d->dragTo(delta);
            }
        }
    }

    if (in.keyUp(KeyCode::Mouse0)) {
        if (UIButton* b = s.pressed.get()) {
            s.pressed = nullptr;
            // Worked out before release(), whose handlers could change what the upward walk finds.
            // Letting go elsewhere releases the button without a click.
            const bool over = hit && upward<UIButton>(*hit->object) == b;
            b->release();
            if (over && b->acceptsPress()) {
                b->click();
            }
        }
        if (UIScrollArea* d = s.dragging.get()) {
            d->endDrag();
        }
        s.dragging = nullptr;
        s.dragCandidate = nullptr;
    }

    bool wheelUsed = false;
    const Vec2 wheel = in.mouseScrollDelta();
    // The wheel is ignored during a drag, which already sets the scroll position. Over an element
    // with no scroll area it stays unused, so it does not capture the pointer.
    if ((wheel.x != 0 || wheel.y != 0) && hit && !s.dragging) {
        if (UIScrollArea* area = upward<UIScrollArea>(*hit->object)) {
            area->scrollBy(wheel);
            wheelUsed = true;
        }
    }
    // Hovering alone sets the first flag; the second needs a held press or a used wheel. A press
    // that began on the UI keeps both set after the pointer has left it.
    InputControl::setPointerOverUi(hit != nullptr || s.captured);
    InputControl::setPointerCaptured(s.captured || wheelUsed);
}

void UiSystem::buildDrawList(DrawList2D& list, int windowWidthPx, int windowHeightPx) {
    list.clear();
    setScreenSize(windowWidthPx, windowHeightPx);
    const std::vector<UiNode> nodes = UiLayout::build(pointer().screenPx);
    DrawListBuilder out(list);
    for (const UiNode& n : nodes) {
        if (!n.visible()) {
            continue; // scrolled out of its viewport
        }
        // Set for every node, as an unclipped one must lift the clip left by the node before it.
        out.setClip(n.clipped ? std::optional<Vec4>(n.clipPx) : std::nullopt);
        if (auto* img = n.object->getComponent<UIImage>(); img && img->isActiveAndEnabled()) {
            drawImage(out, n, *img);
        }
        // Text follows the image, so an object with both shows its text on top.
        if (auto* text = n.object->getComponent<UIText>(); text && text->isActiveAndEnabled()) {
            drawText(out, n, *text);
        }
    }
    // Comes after the last text layout, so one flush covers whatever this frame's texts added to
    // the atlases.
    Font::flushAtlases();
}

bool UiSystem::pressAt(std::string_view path) {
    return actAt(UiAction::Press, path);
}

bool UiSystem::releaseAt(std::string_view path) {
    return actAt(UiAction::Release, path);
}

bool UiSystem::clickAt(std::string_view path) {
    return actAt(UiAction::Click, path);
}

bool UiSystem::act(UiAction action, SceneObject& target, std::string& error) {
    return actOn(action, target.getComponent<UIButton>(), target.path(), error);
}

// The held button and the drag are dropped without release() or endDrag(), so no handlers fire.
// The screen size is kept.
void UiSystem::reset() {
    PointerState& s = pointer();
    s.pressed = nullptr;
    s.dragCandidate = nullptr;
    s.dragging = nullptr;
    s.captured = false;
    InputControl::setPointerOverUi(false);
    InputControl::setPointerCaptured(false);
}

} // namespace jobsite
