#pragma once
// GPU copies of TextureStore images, uploaded on first use and again when their revision
// rises. Material textures are sampled as sRGB (decoded to linear for lighting), UI textures
// as stored (the UI draws without sRGB conversion).
#include "engine/render/TextureStore.h"

#include <cstdint>
#include <unordered_map>

namespace jobsite {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for `id`; unknown ids give the white texture.
    unsigned get(TextureId id, bool srgb);

private:
    struct Entry {
        unsigned texture = 0;
        uint64_t revision = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;
};

} // namespace jobsite
