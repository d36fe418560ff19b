#include "engine/render/TextureCache.h"

#include <epoxy/gl.h>

namespace jobsite {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) {
        glDeleteTextures(1, &e.texture);
    }
}

unsigned TextureCache::get(TextureId id, bool surface) {
    const TextureImage* image = TextureStore::get(id);
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->pixels.size() < static_cast<std::size_t>(image->width) * image->height *
                                   static_cast<std::size_t>(image->channels)) {
        if (id == kWhiteTexture) {
            return 0;
        }
        return get(kWhiteTexture, surface);
    }
    uint64_t key = (static_cast<uint64_t>(id) << 1) | (surface ? 1u : 0u);
    Entry& e = entries_[key];
    if (e.texture && e.revision == image->revision) {
        return e.texture;
    }
    if (!e.texture) {
        glGenTextures(1, &e.texture);
    }
    e.revision = image->revision;
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool single = image->channels == 1;
    GLint internal = single ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, image->width, image->height, 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image->pixels.data());
    if (surface) {
        // Surfaces: tiled and seen at a slant, so repeat and mipmap.
        glGenerateMipmap(GL_TEXTURE_2D);
        // Nearest mip level and texel when shrunk: trilinear's second level and the bilinear
        // taps cost llvmpipe more than they show (a crane level: 1.3 ms of a 29 ms frame; far
        // seams a little harder). Enlarged, up close, stays bilinear.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return e.texture;
}

} // namespace jobsite
