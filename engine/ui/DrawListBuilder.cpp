#include "engine/ui/DrawListBuilder.h"

namespace jobsite {

namespace {

// How far inside its edges an occluder stops: the 3D may be drawn at a smaller scale and
// filtered up, so the pixels at a panel's edge still find the 3D beside it.
constexpr float kOccluderInsetPx = 2.0f;

} // namespace

DrawCommand2D& DrawListBuilder::commandFor(TextureId texture, bool alphaTexture, bool opaque) {
    const bool clipped = clip_.has_value();
    const Vec4 clipRect = clip_.value_or(Vec4(0, 0, 0, 0));
    if (!list_.commands.empty()) {
        DrawCommand2D& last = list_.commands.back();
        if (last.texture == texture && last.alphaTexture == alphaTexture && last.opaque == opaque &&
            last.clipped == clipped && (!clipped || last.clipRect == clipRect)) {
            return last;
        }
    }
    DrawCommand2D c;
    c.texture = texture;
    c.alphaTexture = alphaTexture;
    c.opaque = opaque;
    c.clipped = clipped;
    c.clipRect = clipRect;
    c.firstIndex = static_cast<uint32_t>(list_.indices.size());
    list_.commands.push_back(c);
    return list_.commands.back();
}

void DrawListBuilder::quad(TextureId texture, bool alphaTexture, const Vec2 (&corners)[4],
                           const Vec2 (&uvs)[4], Color color, bool opaque) {
    opaque = opaque && !alphaTexture && color.a >= 1.0f;
    if (opaque) {
        occlude(corners);
    }
    DrawCommand2D& c = commandFor(texture, alphaTexture, opaque);
    const auto base = static_cast<uint32_t>(list_.vertices.size());
    for (int i = 0; i < 4; ++i) {
        list_.vertices.push_back({corners[i], uvs[i], color});
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        list_.indices.push_back(base + i);
    }
    c.indexCount += 6;
}

void DrawListBuilder::occlude(const Vec2 (&corners)[4]) {
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A turned quad would leave its corners' triangles out of the inset: only upright ones.
    for (const Vec2& p : corners) {
        if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) {
            return;
        }
    }
    lo += Vec2(kOccluderInsetPx);
    hi -= Vec2(kOccluderInsetPx);
    if (hi.x <= lo.x || hi.y <= lo.y) {
        return;
    }
    Occluder2D o;
    o.corners[0] = lo;
    o.corners[1] = {hi.x, lo.y};
    o.corners[2] = hi;
    o.corners[3] = {lo.x, hi.y};
    o.clipped = clip_.has_value();
    o.clipRect = clip_.value_or(Vec4(0, 0, 0, 0));
    list_.occluders.push_back(o);
}

} // namespace jobsite
