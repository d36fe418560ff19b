/*
 * Flattens the element trees of the loaded scenes into one list of nodes with pixel placement and
 * clipping. build() takes the canvases from rootCanvases(), lowest sortingOrder first, and walks
 * each tree depth first, laying out a parent before its children because their boxes depend on its
 * box. The UiNode methods then answer from the recorded values, so a node goes stale once its
 * element moves, and its raw pointers do not keep the object or canvas alive.
 */
#include "engine/ui/UiLayout.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollArea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace jobsite {
namespace {

// Takes x, y, width, height. Disjoint boxes give a size of zero, not a negative one: x spans 0 to
// 10 and 20 to 30 give x0 = 20, x1 = 10 and width 0.
Vec4 intersect(Vec4 a, Vec4 b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.z, b.x + b.z);
    const float y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Boxes that only touch do not overlap: an element at the viewport's edge is culled.
bool overlaps(Vec4 a, Vec4 b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// canvas() sets the canvas, scale and inverse matrix that visit() reads, so one Builder can serve
// several canvases in turn. The output vector must outlive it.
class Builder {
public:
    Builder(std::vector<UiNode>& out)
        : out_(out) {}

    void canvas(Canvas& c, Vec2 screenPx) {
        canvas_ = &c;
        ppu_ = c.pixelsPerUnit(screenPx);
        const Vec2 size = c.size(screenPx);
        // Taking out the canvas's own transform leaves element matrices in canvas units wherever
        // the canvas stands.
        toCanvas_ = glm::inverse(c.transform().localToWorldMatrix());
        const Vec4 rect{0, 0, size.x, size.y};
        for (Transform* child : c.transform().children()) {
            visit(child->object(), rect, std::nullopt);
        }
    }

private:
    void visit(SceneObject& o, Vec4 parentRect, std::optional<Vec4> clip) {
        // Returning here drops the whole subtree: nothing below an inactive object is laid out or
        // listed.
        if (!o.activeInHierarchy()) {
            return;
        }
        Vec4 rect;
        if (auto* r = o.getComponent<UIRect>()) {
            rect = r->layout(parentRect);
        } else {
            // A plain grouping object spans its parent's box, seen from its own origin.
            const Vec3 p = o.transform().localPosition();
            // With a parent box of 0, 0, 100, 100, an object at (10, 20) gets -10, -20, 90, 80.
            // Only its position is undone, not a turn or scale.
            rect = parentRect - Vec4(p.x, p.y, p.x, p.y);
        }
        // Must follow layout(), which writes the local position this matrix is built from.
        const Mat4 m = toCanvas_ * o.transform().localToWorldMatrix();
        UiNode node;
        node.object = &o;
        node.canvas = canvas_;
        // Column 3 is where the local origin lands; columns 0 and 1 are the steps for one local
        // unit along x and y.
        node.toPixels.origin = Vec2(m[3]) * ppu_;
        node.toPixels.ex = Vec2(m[0]) * ppu_;
        node.toPixels.ey = Vec2(m[1]) * ppu_;
        node.rect = rect;
        node.pixelsPerUnit = ppu_;
        node.clipped = clip.has_value();
        node.clipPx = clip.value_or(Vec4(0, 0, 0, 0));
        out_.push_back(node);

        std::optional<Vec4> childClip = clip;
        if (auto* s = o.getComponent<UIScrollArea>(); s && s->isActiveAndEnabled()) {
            // The area's own node keeps the clip from above; only its descendants get the
            // viewport. Nested areas narrow the clip further, and a turned viewport clips to its
            // upright bounding box.
            const Vec4 view = node.boundsPx();
            childClip = clip ? intersect(*clip, view) : view;
        }
        for (Transform* child : o.transform().children()) {
            visit(child->object(), rect, childClip);
        }
    }

    std::vector<UiNode>& out_;
    Canvas* canvas_ = nullptr;
    float ppu_ = 1;
    Mat4 toCanvas_{1.0f};
};

} // namespace

// Solves px = ex * local.x + ey * local.y by Cramer's rule. With ex = (2, 0), ey = (0, 2) and px =
// (10, 6), det is 4 and local is (5, 3). An element scaled to nothing has no inverse: the result
// is false and local stays untouched.
bool UiAffine::unapplyVector(Vec2 px, Vec2& local) const {
    const float det = ex.x * ey.y - ey.x * ex.y;
    if (std::abs(det) < 1e-12f) {
        return false;
    }
    local = {(px.x * ey.y - ey.x * px.y) / det, (ex.x * px.y - px.x * ex.y) / det};
    return true;
}

bool UiAffine::unapply(Vec2 px, Vec2& local) const {
    return unapplyVector(px - origin, local);
}

// Counter-clockwise from the local bottom-left, the order DrawListBuilder::quad takes.
void UiNode::corners(Vec2 (&out)[4]) const {
    out[0] = toPixels.apply({rect.x, rect.y});
    out[1] = toPixels.apply({rect.z, rect.y});
    out[2] = toPixels.apply({rect.z, rect.w});
    out[3] = toPixels.apply({rect.x, rect.w});
}

// Returns x, y, width, height, unlike rect, which holds two corners.
Vec4 UiNode::boundsPx() const {
    Vec2 c[4];
    corners(c);
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The clip is tested in pixels but the box in local units, so a turned element is hit by its true
// shape, not its bounds. Edges count as inside.
bool UiNode::contains(Vec2 px) const {
    if (clipped && (px.x < clipPx.x || px.y < clipPx.y || px.x > clipPx.x + clipPx.z ||
                    px.y > clipPx.y + clipPx.w)) {
        return false;
    }
    Vec2 local;
    if (!toPixels.unapply(px, local)) {
        return false;
    }
    return local.x >= rect.x && local.x <= rect.z && local.y >= rect.y && local.y <= rect.w;
}

bool UiNode::visible() const {
    // The size checks matter because an empty clip lying strictly inside the bounds would still
    // pass overlaps().
    return !clipped || (clipPx.z > 0 && clipPx.w > 0 && overlaps(boundsPx(), clipPx));
}

std::vector<Canvas*> UiLayout::rootCanvases() {
    // Canvases of equal order stack as the loaded scenes list them (scene by scene, roots in
    // order, depth first): each one's place is the path of indices down to it.
    const std::array<Scene*, 2> scenes = SceneManager::loaded();
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> roots;
    for (Canvas* c : Canvas::all()) {
        const Scene* scene = c->object().scene();
        auto sceneAt = std::find(scenes.begin(), scenes.end(), scene);
        // The null check comes first because a null scene would match a null entry in the array.
        if (!scene || sceneAt == scenes.end() || !c->isActiveAndEnabled()) {
            continue;
        }
        const Transform* parent = c->transform().parent();
        if (parent && parent->object().getComponentInParent<Canvas>()) {
            continue; // a canvas inside another lays out as a plain group of the outer one
        }
        // Indices are gathered from the canvas upwards, then reversed: the third child of root 0
        // in scene 1 collects 2, 0, 1 and compares as 1, 0, 2.
        std::vector<std::size_t> path;
        const Transform* t = &c->transform();
        for (; t->parent(); t = t->parent()) {
            const auto& siblings = t->parent()->children();
            path.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) -
                                                    siblings.begin()));
        }
        const auto& top = scene->roots();
        path.push_back(static_cast<std::size_t>(std::find(top.begin(), top.end(), &t->object()) -
                                                top.begin()));
        path.push_back(static_cast<std::size_t>(sceneAt - scenes.begin()));
        std::reverse(path.begin(), path.end());
        roots.emplace_back(std::move(path), c);
    }
    std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder) {
            return a.second->sortingOrder < b.second->sortingOrder;
        }
        return a.first < b.first;
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (const auto& r : roots) {
        out.push_back(r.second);
    }
    return out;
}

std::vector<UiNode> UiLayout::build(Vec2 screenPx) {
    std::vector<UiNode> nodes;
    Builder builder(nodes);
    for (Canvas* c : rootCanvases()) {
        builder.canvas(*c, screenPx);
    }
    return nodes;
}

} // namespace jobsite
