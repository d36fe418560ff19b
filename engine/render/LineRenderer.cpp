/*
 * Keeps a polyline and lists itself for drawing while it is enabled. LinePass reads the points
 * through worldPositions(), which hides whether they are stored in world space or in the object's
 * frame.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderList.h"
#include "engine/scene/Transform.h"

namespace jobsite {

LineRenderer::~LineRenderer() {
    // The list holds plain pointers, so one left behind here would dangle.
    RenderList<LineRenderer>::remove(this);
}

void LineRenderer::describe(Describe& d) {
    d.field("positions", positions);
    d.field("startWidth", startWidth);
    d.field("endWidth", endWidth);
    d.field("widthMultiplier", widthMultiplier);
    d.field("material", material);
    d.field("useWorldSpace", useWorldSpace);
}

void LineRenderer::onEnable() {
    RenderList<LineRenderer>::add(this);
}

void LineRenderer::onDisable() {
    RenderList<LineRenderer>::remove(this);
}

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) {
        positions[static_cast<std::size_t>(index)] = p;
    }
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) {
        return positions;
    }
    // Converted afresh at each call, so the line follows its object without any change to the
    // stored points.
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (Vec3 p : positions) {
        out.push_back(transform().transformPoint(p));
    }
    return out;
}

const std::vector<LineRenderer*>& LineRenderer::all() {
    return RenderList<LineRenderer>::all();
}

} // namespace jobsite
