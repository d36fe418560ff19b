#pragma once
// Appends quads to a DrawList2D, starting a new command only when the texture, the kind of
// texture or the clip rectangle changes, so a panel of images and texts costs few commands.
#include "engine/render/DrawList2D.h"

#include <optional>

namespace jobsite {

class DrawListBuilder {
public:
    explicit DrawListBuilder(DrawList2D& list)
        : list_(list) {}

    // Clip in pixels (x, y, width, height, origin bottom-left); nullopt for none.
    void setClip(std::optional<Vec4> clipPx) { clip_ = clipPx; }
    // Corners in pixels, counter-clockwise from the bottom-left, with their texture coordinates.
    // `opaque`: the texture is solid where these coordinates read it, so a colour of full alpha
    // hides what is under the quad.
    void quad(TextureId texture, bool alphaTexture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
              Color color, bool opaque = false);

private:
    DrawCommand2D& commandFor(TextureId texture, bool alphaTexture, bool opaque);
    void occlude(const Vec2 (&corners)[4]);

    DrawList2D& list_;
    std::optional<Vec4> clip_;
};

} // namespace jobsite
