/*
 * Turns each quad into four vertices and six indices, and counts those indices in the list's last
 * command or in a new one. Comparing with the last command alone keeps quads in the order they
 * were added, which decides what covers what.
 */
#include "engine/ui/DrawListBuilder.h"

namespace jobsite {

// The returned reference points into list_.commands, so it holds only until another command is
// pushed.
DrawCommand2D& DrawListBuilder::commandFor(TextureId texture, bool alphaTexture) {
    const bool clipped = clip_.has_value();
    const Vec4 clipRect = clip_.value_or(Vec4(0, 0, 0, 0));
    if (!list_.commands.empty()) {
        DrawCommand2D& last = list_.commands.back();
        if (last.texture == texture && last.alphaTexture == alphaTexture &&
            last.clipped == clipped && (!clipped || last.clipRect == clipRect)) {
            return last;
        }
    }
    DrawCommand2D c;
    c.texture = texture;
    c.alphaTexture = alphaTexture;
    c.clipped = clipped;
    c.clipRect = clipRect;
    c.firstIndex = static_cast<uint32_t>(list_.indices.size());
    list_.commands.push_back(c);
    return list_.commands.back();
}

void DrawListBuilder::quad(TextureId texture, bool alphaTexture, const Vec2 (&corners)[4],
                           const Vec2 (&uvs)[4], Color color) {
    DrawCommand2D& c = commandFor(texture, alphaTexture);
    const auto base = static_cast<uint32_t>(list_.vertices.size());
    for (int i = 0; i < 4; ++i) {
        list_.vertices.push_back({corners[i], uvs[i], color});
    }
    // Two triangles share the diagonal from corner 0 to corner 2. With base 8 the indices are 8,
    // 9, 10 and 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        list_.indices.push_back(base + i);
    }
    c.indexCount += 6;
}

} // namespace jobsite
