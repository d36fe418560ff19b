#pragma once
// The UI's door to the texture store: font atlases, generated panel shapes and sprites. Ids are
// the store's, so the renderer draws them as they are. Main thread only.
#include "engine/render/TextureStore.h"

#include <string>

namespace jobsite {

class UiTextures {
public:
    static TextureId create(TextureImage image);
    static void update(TextureId id, TextureImage image);
    static const TextureImage* get(TextureId id); // null for unknown ids
    // A PNG under the content root, loaded once; kWhiteTexture when it cannot be.
    static TextureId loadPng(const std::string& contentPath);
    // A white square with corners rounded at radiusPx (alpha coverage), for nine-slicing: the
    // corners take radiusPx texels each side, the two centre texels are solid. Cached per radius.
    static TextureId roundedCorners(int radiusPx);
};

} // namespace jobsite
