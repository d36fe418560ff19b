#pragma once
// GPU copies of TextureStore images, uploaded on first use and again when their revision
// rises. All are plain RGBA8 (or R8): llvmpipe's sRGB sampling costs milliseconds a frame, so
// the lit shader decodes surface colours itself and the UI uses them as stored.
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

    // The GL texture for `id`; unknown ids give the white texture. Surfaces repeat and have
    // mipmaps; UI images are clamped and filtered plainly.
    unsigned get(TextureId id, bool surface);

private:
    struct Entry {
        unsigned texture = 0;
        uint64_t revision = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;
};

} // namespace jobsite
