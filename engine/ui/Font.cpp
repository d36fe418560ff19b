/*
 * Loads the two faces on demand, answers metric queries through stb_truetype and rasterises glyphs
 * into atlases kept in memory. A request for a glyph finds or creates the bucket's atlas, packs
 * the bitmap on a shelf and marks the atlas dirty. The pixels reach the texture store when
 * flushAtlases() runs, so it has to follow the layout work that asked for the glyphs. Metrics are
 * computed at the exact pixel size, bitmaps at the bucket size, and the caller scales between the
 * two.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/ui/UiTextures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace jobsite {

struct Font::Face {
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0; // font units
};

// The image is the master copy: glyphs are drawn into it, and flush() sends it under the same id.
struct Font::Atlas {
    TextureImage image;
    TextureId id = kWhiteTexture;
    int penX = 1, penY = 1, rowHeight = 0; // shelf packing, 1 texel apart
    bool dirty = false;
    bool fullReported = false;
    std::unordered_map<uint32_t, GlyphBitmap> glyphs;
};

namespace {

constexpr int kPadding = 1; // texels between glyphs, so bilinear taps do not bleed

// The tried flags are separate from the pointers so that a failed load is remembered as well.
struct Faces {
    std::unique_ptr<Font> regular, bold;
    bool regularTried = false, boldTried = false;
};

Faces& faces() {
    static Faces f;
    return f;
}

int atlasSideFor(int bucket) {
    // About 16 × 16 glyphs of the bucket's size; the letters of a UI fit with room to spare.
    int side = 256;
    // Bucket 16 stays at 256, bucket 20 needs 320 and gets 512, and bucket 256 stops at the cap of
    // 2048.
    while (side < bucket * 16 && side < 2048) {
        side *= 2;
    }
    return side;
}

} // namespace

Font::Font(Token, std::string path, std::vector<unsigned char> data)
    : path_(std::move(path))
    , data_(std::move(data))
    , face_(std::make_unique<Face>()) {}

Font::~Font() = default;

Font* Font::get(bool bold) {
    Faces& f = faces();
    std::unique_ptr<Font>& slot = bold ? f.bold : f.regular;
    bool& tried = bold ? f.boldTried : f.regularTried;
    if (!tried) {
        // Set before loading, so a failure is logged once and later calls return the empty slot
        // without touching the disk again.
        tried = true;
        const char* path = bold ? kBoldPath : kRegularPath;
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        // A stream that failed to open also yields no bytes, so this covers a missing file as well
        // as an empty one.
        if (data.empty()) {
            logLine(std::string("ui: cannot read font ") + path + "; texts stay blank");
            return nullptr;
        }
        auto font = std::make_unique<Font>(Token{}, path, std::move(data));
        // stb keeps this pointer instead of copying the data, so it must come from the font's own
        // data_, which has to stay unchanged while the face is in use.
        const unsigned char* bytes = font->data_.data();
        if (!stbtt_InitFont(&font->face_->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
            logLine(std::string("ui: font ") + path + " is not a TrueType font; texts stay blank");
            return nullptr;
        }
        stbtt_GetFontVMetrics(&font->face_->info, &font->face_->ascent, &font->face_->descent,
                              &font->face_->lineGap);
        slot = std::move(font);
    }
    return slot.get();
}

void Font::flushAtlases() {
    Faces& f = faces();
    if (f.regular) {
        f.regular->flush();
    }
    if (f.bold) {
        f.bold->flush();
    }
}

// Sizes up to 32 keep their whole pixel; above that they round to a multiple of 4, so 34 becomes
// 36 and 37 becomes 36. The clamp bounds both the raster size and the number of buckets.
int Font::bucketFor(float pixelSize) {
    int px = static_cast<int>(std::lround(pixelSize));
    px = std::clamp(px, 4, 256);
    if (px > 32) {
        px = (px + 2) / 4 * 4; // large letters scale well; keep the number of atlases small
    }
    return px;
}

float Font::scale(float pixelSize) const {
    // Maps the em square to pixelSize, not the ascent-to-descent height, which would give a
    // different letter size.
    return stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
}

float Font::ascentPx(float pixelSize) const {
    return static_cast<float>(face_->ascent) * scale(pixelSize);
}
float Font::descentPx(float pixelSize) const {
    return static_cast<float>(face_->descent) * scale(pixelSize);
}
float Font::lineGapPx(float pixelSize) const {
    return static_cast<float>(face_->lineGap) * scale(pixelSize);
}

float Font::advancePx(uint32_t codepoint, float pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * scale(pixelSize);
}

float Font::kerningPx(uint32_t left, uint32_t right, float pixelSize) const {
    const int k = stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left),
                                                static_cast<int>(right));
    return static_cast<float>(k) * scale(pixelSize);
}

bool Font::hasGlyph(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint)) != 0;
}

// Atlases are held by pointer in the map, so references to one stay valid when further buckets are
// added.
Font::Atlas& Font::atlas(int bucket) {
    auto& slot = atlases_[bucket];
    if (!slot) {
        slot = std::make_unique<Atlas>();
        const int side = atlasSideFor(bucket);
        slot->image.width = side;
        slot->image.height = side;
        slot->image.channels = 1;
        // Zero coverage everywhere, so the gaps between glyphs are transparent.
        slot->image.pixels.assign(static_cast<size_t>(side * side), 0);
        slot->id = UiTextures::create(slot->image);
    }
    return *slot;
}

TextureId Font::atlasTexture(int bucket) {
    return atlas(bucket).id;
}

Vec2 Font::atlasSize(int bucket) {
    const Atlas& a = atlas(bucket);
    return {static_cast<float>(a.image.width), static_cast<float>(a.image.height)};
}

const GlyphBitmap& Font::glyph(uint32_t codepoint, int bucket) {
    Atlas& a = atlas(bucket);
    auto found = a.glyphs.find(codepoint);
    if (found != a.glyphs.end()) {
        return found->second;
    }
    // The entry is stored before the glyph is known to be drawable. A letter that is missing or
    // finds no room stays cached with present false and is not tried again. References to elements
    // of an unordered_map survive rehashing, so earlier results stay valid too.
    GlyphBitmap& g = a.glyphs[codepoint];
    const int index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    if (index == 0) {
        return g;
    }
    const float s = scale(static_cast<float>(bucket));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, index, s, s, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    g.offsetX = static_cast<float>(x0);
    // y1 is the box's lower edge measured downward from the baseline. A letter reaching 3 pixels
    // below it has y1 = 3 and gets offsetY -3.
    g.offsetY = static_cast<float>(-y1); // stb's boxes grow downward
    if (w <= 0 || h <= 0) {
        g.present = true; // a blank glyph: advance only
        return g;
    }
    // The glyph does not fit in the rest of this shelf, so a new one starts above the tallest
    // glyph of the current shelf.
    if (a.penX + w + kPadding > a.image.width) {
        a.penX = kPadding;
        a.penY += a.rowHeight + kPadding;
        a.rowHeight = 0;
    }
    if (a.penY + h + kPadding > a.image.height) {
        if (!a.fullReported) {
            a.fullReported = true;
            logLine("ui: glyph atlas of " + path_ + " at " + std::to_string(bucket) +
                    " px is full; further letters stay blank");
        }
        return g;
    }
    std::vector<unsigned char> bitmap(static_cast<size_t>(w * h));
    stbtt_MakeGlyphBitmap(&face_->info, bitmap.data(), w, h, w, s, s, index);
    // The atlas keeps rows bottom to top, stb writes them top to bottom.
    for (int row = 0; row < h; ++row) {
        // The top row of the bitmap, row 0, lands on the highest atlas row of the glyph, penY + h
        // - 1.
        const int atlasRow = a.penY + (h - 1 - row);
        std::copy_n(bitmap.begin() + row * w, w,
                    a.image.pixels.begin() + atlasRow * a.image.width + a.penX);
    }
    g.present = true;
    g.atlasX = a.penX;
    g.atlasY = a.penY;
    g.width = w;
    g.height = h;
    a.penX += w + kPadding;
    // The shelf grows to its tallest glyph; the next shelf starts above that height.
    a.rowHeight = std::max(a.rowHeight, h);
    a.dirty = true;
    return g;
}

// However many glyphs an atlas gained since the last flush, it is uploaded once; unchanged atlases
// are skipped.
void Font::flush() {
    for (auto& [bucket, a] : atlases_) {
        if (a->dirty) {
            a->dirty = false;
            UiTextures::update(a->id, a->image);
        }
    }
}

} // namespace jobsite
