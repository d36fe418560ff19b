/*
 * Turns store ids into GL textures, uploading an image when it has no texture yet or its revision
 * differs from the uploaded one. An upload leaves the texture bound on the active unit but a cache
 * hit binds nothing, so callers bind the result themselves.
 */
#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>

namespace jobsite {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) {
        glDeleteTextures(1, &e.texture);
    }
}

unsigned TextureCache::get(TextureId id, bool srgb) {
    const TextureImage* image = TextureStore::get(id);
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->pixels.size() < static_cast<std::size_t>(image->width) * image->height *
                                   static_cast<std::size_t>(image->channels)) {
        // The white texture is its own fallback, so stopping here prevents endless recursion.
        if (id == kWhiteTexture) {
            return 0;
        }
        return get(kWhiteTexture, srgb);
    }
    // The low bit separates the two encodings of one image: id 5 has key 11 as sRGB and 10 as
    // stored.
    uint64_t key = (static_cast<uint64_t>(id) << 1) | (srgb ? 1u : 0u);
    Entry& e = entries_[key];
    if (e.texture && e.revision == image->revision) {
        return e.texture;
    }
    if (!e.texture) {
        glGenTextures(1, &e.texture);
    }
    e.revision = image->revision;
    glBindTexture(GL_TEXTURE_2D, e.texture);
    // Rows are tightly packed. A one-channel row of 5 pixels is 5 bytes, but the default alignment
    // of 4 would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool single = image->channels == 1;
    GLint internal = single ? GL_R8 : (srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, image->width, image->height, 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image->pixels.data());
    if (srgb) {
        // Surfaces: tiled and seen at a slant, so repeat and mipmap.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        // The default filter expects mipmaps, and without them the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return e.texture;
}

} // namespace jobsite
