/*
 * Keeps the process's images in one list whose index is the texture id. The white image goes in
 * first and so gets id 0, which is also what failed loads return. create() appends, update()
 * replaces in place with a higher revision so that a cached GPU copy can be seen to be stale, and
 * loadPng() goes through create() and remembers the id by path.
 */
#include "engine/render/TextureStore.h"

#include "engine/content/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace jobsite {
namespace {

struct Store {
    std::deque<TextureImage> images; // a deque keeps get() pointers valid as it grows
    std::unordered_map<std::string, TextureId> byPath;

    Store() {
        TextureImage white;
        white.width = 1;
        white.height = 1;
        white.pixels = {255, 255, 255, 255};
        white.revision = 1;
        images.push_back(std::move(white));
    }
};

Store& store() {
    static Store s;
    return s;
}

} // namespace

TextureId TextureStore::create(TextureImage image) {
    auto& s = store();
    // A fresh cache entry holds revision 0, so stored images start at 1 or above.
    image.revision = std::max<uint64_t>(image.revision, 1);
    s.images.push_back(std::move(image));
    return static_cast<TextureId>(s.images.size() - 1);
}

void TextureStore::update(TextureId id, TextureImage image) {
    auto& s = store();
    if (id == kWhiteTexture || id >= s.images.size()) {
        logLine("TextureStore: update of unknown texture " + std::to_string(id));
        return;
    }
    // The caller's revision is ignored; counting on from the stored one ensures a change. Pointers
    // from get() then see the new image, but pointers into its old pixels are no longer valid.
    image.revision = s.images[id].revision + 1;
    s.images[id] = std::move(image);
}

const TextureImage* TextureStore::get(TextureId id) {
    auto& s = store();
    return id < s.images.size() ? &s.images[id] : nullptr;
}

TextureId TextureStore::loadPng(const std::string& contentPath) {
    auto& s = store();
    // Keyed by the root too: tests and the content check switch roots.
    std::string key = Assets::contentRoot() + '\n' + contentPath;
    if (auto it = s.byPath.find(key); it != s.byPath.end()) {
        return it->second;
    }
    std::string file;
    try {
        file = Assets::filePath(contentPath);
    } catch (const ContentError& e) {
        logLine(std::string("TextureStore: ") + e.what());
        return kWhiteTexture;
    }
    Image png;
    TextureId id = kWhiteTexture;
    if (ImageFile::readPng(file, png)) {
        TextureImage image;
        image.width = png.width;
        image.height = png.height;
        image.channels = 4;
        image.pixels.resize(png.pixels.size());
        // The store keeps rows bottom to top, as OpenGL reads them.
        std::size_t row = static_cast<std::size_t>(png.width) * 4;
        for (int y = 0; y < png.height; ++y) {
            // In an image 4 rows high, file row 0 goes to stored row 3 and row 3 to row 0.
            std::copy_n(&png.pixels[y * row], row, &image.pixels[(png.height - 1 - y) * row]);
        }
        id = create(std::move(image));
    } else {
        logLine("TextureStore: cannot load " + contentPath);
    }
    // An unreadable PNG is remembered as white and not tried again, whereas a path that failed to
    // resolve above is looked up anew on each call.
    s.byPath.emplace(key, id);
    return id;
}

} // namespace jobsite
