/*
 * Gives the UI its textures in one of two ways, chosen at compile time by
 * JOBSITE_UI_TEXTURE_STORE: calls pass straight to TextureStore, or images are kept in a local
 * list under the same contract. Ids in the local list are positions plus one, because 0 is the
 * white texture. The rounded panel shape is built pixel by pixel and goes through create(), so it
 * works the same with either backing. The local list and the caches are unguarded statics, which
 * rely on main-thread use.
 */
#include "engine/ui/UiTextures.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#ifndef JOBSITE_UI_TEXTURE_STORE
#include <memory>
#endif

namespace jobsite {
namespace {

#ifndef JOBSITE_UI_TEXTURE_STORE
// Stand-in while no renderer is linked: the same contract, kept in memory.
std::vector<std::unique_ptr<TextureImage>>& localImages() {
    // Held by pointer so that growing the list moves only the pointers; an image handed out by
    // get() keeps its address.
    static std::vector<std::unique_ptr<TextureImage>> images;
    return images;
}
#endif

// Fills the image white and opaque, then writes only alpha. With radius 4 the side is 10 and the
// inner square runs from 4 to 6: texel (0, 4) is 3.5 from it and stays solid, while corner texel
// (0, 0) is about 4.95 away and becomes clear.
TextureImage makeRoundedCorners(int radiusPx) {
    const int r = radiusPx;
    const int side = 2 * r + 2;
    TextureImage image;
    image.width = side;
    image.height = side;
    image.channels = 4;
    image.pixels.assign(static_cast<size_t>(side * side * 4), 255);
    const float rf = static_cast<float>(r);
    const float hi = static_cast<float>(side - r);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance from the texel centre to the nearest point of the inner square: zero
            // inside it, the corner circle's distance in the corners.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float dx = px - std::clamp(px, rf, hi);
            const float dy = py - std::clamp(py, rf, hi);
            const float d = std::sqrt(dx * dx + dy * dy);
            // The half texel turns distance into a one-texel soft edge. At radius 4, texel (1, 0)
            // lies about 4.30 away, giving coverage 0.20 and alpha 51.
            const float coverage = std::clamp(rf - d + 0.5f, 0.0f, 1.0f);
            image.pixels[static_cast<size_t>((y * side + x) * 4 + 3)] =
                static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return image;
}

} // namespace

#ifdef JOBSITE_UI_TEXTURE_STORE

TextureId UiTextures::create(TextureImage image) {
    return TextureStore::create(std::move(image));
}
void UiTextures::update(TextureId id, TextureImage image) {
    TextureStore::update(id, std::move(image));
}
const TextureImage* UiTextures::get(TextureId id) {
    return TextureStore::get(id);
}
TextureId UiTextures::loadPng(const std::string& contentPath) {
    return TextureStore::loadPng(contentPath);
}

#else

TextureId UiTextures::create(TextureImage image) {
    auto& images = localImages();
    images.push_back(std::make_unique<TextureImage>(std::move(image)));
    return static_cast<TextureId>(images.size()); // 0 stays the white texture
}
void UiTextures::update(TextureId id, TextureImage image) {
    auto& images = localImages();
    if (id == kWhiteTexture || id > images.size()) {
        return;
    }
    // The assignment below replaces the whole image, its revision included, so the next number is
    // taken first and put back afterwards. The count therefore keeps rising whatever revision the
    // new image carries.
    const uint64_t revision = images[id - 1]->revision + 1;
    *images[id - 1] = std::move(image);
    images[id - 1]->revision = revision;
}
const TextureImage* UiTextures::get(TextureId id) {
    auto& images = localImages();
    if (id == kWhiteTexture || id > images.size()) {
        return nullptr;
    }
    return images[id - 1].get();
}
TextureId UiTextures::loadPng(const std::string& contentPath) {
    static std::map<std::string, bool, std::less<>> reported;
    // A missing path is inserted as false, so the log gets one line per sprite path however often
    // it is asked for.
    if (!reported[contentPath]) {
        reported[contentPath] = true;
        logLine("ui: no texture store linked; sprite '" + contentPath + "' draws plain");
    }
    return kWhiteTexture;
}

#endif

TextureId UiTextures::roundedCorners(int radiusPx) {
    static std::map<int, TextureId> cache;
    // Clamped before the lookup, so radii 0 and 1 share one texture, as do 128 and 200.
    radiusPx = std::clamp(radiusPx, 1, 128);
    auto it = cache.find(radiusPx);
    if (it != cache.end()) {
        return it->second;
    }
    TextureId id = create(makeRoundedCorners(radiusPx));
    cache.emplace(radiusPx, id);
    return id;
}

} // namespace jobsite
